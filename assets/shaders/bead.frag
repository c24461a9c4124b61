#version 120
// Shades one piece of the prayer-bead chain inside the rectangle it is drawn in: a round bead
// or ball, the imam's turned body, the metal cap or the joint bead. Positions and sizes are in
// the drawing's logical pixels; directions are in camera axes (right, up, toward the viewer).
//
//  u[0..1]   centre          u[2..3]   far end of a turned piece
//  u[4]      radius          u[5]      shape: 0 round, 1 imam body, 2 metal cap, 3 joint bead
//  u[6]      ratio           u[7..9]   axis (the string through a bead, or the imam)
//  u[10]     material: 0 amber, 1 wood, 2 pearl, 3 rosewood, 4 turquoise, 5 black coral, 6 metal
//  u[11]     seed            u[12..14] light colour     u[15..17] dark colour
//  u[18..21] finish: roughness, specular strength, sheen, body contrast
//  u[22..24] deep colour     u[25]     inner glow       u[26..28] light direction
//  u[29..30] camera sine and cosine of elevation       u[31..36] neighbour directions
//  u[37]     overall opacity
uniform float u[38];
varying vec2 v_pos;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i + vec3(0, 0, 0)), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

float fbm(vec3 p) {
    float sum = 0.0;
    float amp = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amp * noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        amp *= 0.5;
    }
    return sum;
}

// A soft studio: a bright window above and behind the viewer, a dim floor below.
vec3 environment(vec3 r) {
    float sky = smoothstep(-0.15, 0.75, r.y);
    vec3 col = mix(vec3(0.32, 0.29, 0.26), vec3(0.95, 0.94, 0.92), sky);
    float window = smoothstep(0.86, 0.97, dot(r, normalize(vec3(-0.45, 0.75, 0.5))));
    return col + window * vec3(1.2);
}

// Darkening where a neighbour touches the bead.
float contact(vec3 n, vec3 towards) {
    float w = length(towards);
    if (w <= 0.0) return 0.0;
    return w * smoothstep(0.35, 0.95, dot(n, towards / w));
}

void main() {
    vec2 centre = vec2(u[0], u[1]);
    vec2 farEnd = vec2(u[2], u[3]);
    float radius = max(u[4], 0.5);
    int shape = int(u[5] + 0.5);
    float ratio = u[6];
    vec3 axis = vec3(u[7], u[8], u[9]);
    int material = int(u[10] + 0.5);
    float seed = u[11];
    vec3 lightCol = vec3(u[12], u[13], u[14]);
    vec3 darkCol = vec3(u[15], u[16], u[17]);
    float rough = u[18];
    float specular = u[19];
    float sheen = u[20];
    float contrast = u[21];
    vec3 deepCol = vec3(u[22], u[23], u[24]);
    float glow = u[25];
    vec3 L = normalize(vec3(u[26], u[27], u[28]));
    vec3 n1 = vec3(u[31], u[32], u[33]);
    vec3 n2 = vec3(u[34], u[35], u[36]);

    float pixel = max(length(fwidth(v_pos)), 0.5);
    vec3 N;
    vec3 surface;       // the point on the piece, in radii, camera axes
    float along = 0.0;  // 0..1 along a turned piece
    float edge;         // signed distance to the outline, pixels (positive inside)
    float groove = 0.0;

    if (shape == 1 || shape == 2) {
        vec2 ab = farEnd - centre;
        float len2 = max(dot(ab, ab), 1e-4);
        float t = dot(v_pos - centre, ab) / len2;
        vec2 dirS = ab / sqrt(len2);
        vec2 across = vec2(-dirS.y, dirS.x);
        float q = dot(v_pos - centre, across);
        float tc = clamp(t, 0.0, 1.0);
        float profile;
        float slope;
        if (shape == 1) {
            // The turned body: narrow at the joint, fullest a third of the way, a waist before the ball.
            profile = 0.45 + 0.62 * pow(sin(3.14159 * pow(tc, 0.85)), 0.9) * (1.0 - 0.22 * tc);
            slope = 0.62 * 3.14159 * cos(3.14159 * pow(tc, 0.85));
            groove = smoothstep(0.03, 0.0, abs(tc - 0.12)) + smoothstep(0.03, 0.0, abs(tc - 0.9));
        } else {
            // The cap: a bell that opens toward the tassel.
            profile = 0.32 + 0.34 * pow(tc, 0.7);
            slope = 0.3;
            groove = smoothstep(0.05, 0.0, abs(tc - 0.28)) + smoothstep(0.05, 0.0, abs(tc - 0.62));
        }
        float rr = profile * radius;
        // A capsule of the profile's radius: flat along the piece, rounded past its ends.
        if (t < 0.0 || t > 1.0)
            edge = rr - length(v_pos - (t < 0.0 ? centre : farEnd));
        else
            edge = rr - abs(q);
        float s = clamp(q / rr, -1.0, 1.0);
        vec3 acrossC = vec3(across.x, -across.y, 0.0);
        vec3 axisC = normalize(axis);
        vec3 view = vec3(0.0, 0.0, 1.0);
        vec3 out3 = normalize(view - axisC * dot(view, axisC));
        N = normalize(acrossC * s + out3 * sqrt(max(1.0 - s * s, 0.0)) - axisC * slope * 0.18);
        along = tc;
        surface = N + axisC * (tc * 6.0);
    } else {
        vec2 d = (v_pos - centre) / radius;
        vec3 axisC = length(axis) > 0.0 ? normalize(axis) : vec3(1.0, 0.0, 0.0);
        if (shape == 3) {
            // The joint bead: squashed along the string by `ratio`.
            vec2 a2 = vec2(axisC.x, -axisC.y);
            float la = length(a2);
            a2 = la > 1e-4 ? a2 / la : vec2(1.0, 0.0);
            vec2 b2 = vec2(-a2.y, a2.x);
            float k = sqrt(ratio * ratio * la * la + axisC.z * axisC.z);
            k = max(k, 0.2);
            d = a2 * (dot(d, a2) / k) + b2 * dot(d, b2);
        }
        float r2 = dot(d, d);
        edge = (1.0 - sqrt(r2)) * radius;
        float z = sqrt(max(1.0 - r2, 0.0));
        N = normalize(vec3(d.x, -d.y, z));
        surface = N;
        along = dot(N, axisC);
        if (shape == 3) groove = smoothstep(0.12, 0.0, abs(abs(along) - 0.55));
    }
    float alpha = clamp(edge / pixel + 0.5, 0.0, 1.0) * u[37];
    if (alpha <= 0.0) discard;

    vec3 V = vec3(0.0, 0.0, 1.0);
    vec3 H = normalize(L + V);
    float diffuse = max(dot(N, L), 0.0);
    float wrap = max((dot(N, L) + 0.35) / 1.35, 0.0);
    float facing = max(N.z, 0.0);
    float fresnel = pow(1.0 - facing, 3.0);
    float shininess = mix(160.0, 10.0, clamp(rough * 2.0, 0.0, 1.0));
    float highlight = pow(max(dot(N, H), 0.0), shininess) * (shininess + 8.0) / 60.0;
    float occlusion = 1.0 - 0.45 * max(contact(N, n1), contact(N, n2));
    vec3 p3 = surface * 2.0 + vec3(seed * 3.7, seed * 1.3, seed * 5.1);
    vec3 axisN = length(axis) > 0.0 ? normalize(axis) : vec3(1.0, 0.0, 0.0);

    vec3 col;
    if (material == 6) {
        // Polished metal: the studio reflected in the piece's colour, with its grooves turned in.
        vec3 R = reflect(-V, N);
        vec3 env = environment(R);
        vec3 tint = lightCol;
        col = tint * env * (0.45 + 0.7 * diffuse);
        col += vec3(1.0) * highlight * 0.9;
        col *= 1.0 - 0.55 * clamp(groove, 0.0, 1.0);
        col = mix(col, tint * 0.35, fresnel * 0.3);
    } else {
        float shade = pow(clamp(wrap * 0.85 + 0.15, 0.0, 1.0), contrast);
        vec3 body = mix(darkCol, lightCol, shade);
        if (material == 0) {
            // Amber: light passes through and gathers on the side away from the lamp; the rim
            // deepens where the light travels furthest through the resin.
            vec2 toLight = normalize(vec2(L.x, L.y) + vec2(1e-4));
            float back = smoothstep(-0.35, 0.8, dot(-vec2(N.x, N.y), toLight)) * smoothstep(0.05, 0.55, facing);
            float clouds = fbm(p3 * 1.3);
            body = mix(darkCol, lightCol, 0.35 + 0.45 * clouds);
            body = mix(body, vec3(1.0, 0.8, 0.36), back * (0.45 + 0.8 * glow));
            body = mix(body, deepCol, pow(1.0 - facing, 1.4) * 0.75);
            // Light scattered inside the resin evens out the shading.
            diffuse = 0.45 + 0.4 * diffuse;
        } else if (material == 1 || material == 3) {
            // Wood: growth rings around the string's hole, bent by the grain.
            float s = dot(surface, axisN);
            float ring = sin((s * 9.0 + fbm(p3 * 1.6) * 4.0 + seed) * 3.14159);
            float fibre = fbm(vec3(s * 14.0, p3.y * 0.6, p3.z * 0.6));
            body *= 0.82 + 0.12 * ring + 0.14 * fibre;
            body = mix(body, darkCol * 0.6, fresnel * 0.35);
        } else if (material == 2) {
            // Pearl: a soft lustre whose tint turns with the angle.
            float turn = dot(N, H);
            vec3 iris = vec3(0.5) + 0.5 * cos(6.2831 * (vec3(0.0, 0.33, 0.67) + turn * 1.7 + seed * 0.13));
            body = mix(body, body * (0.8 + 0.4 * iris), 0.45 * pow(1.0 - facing, 1.2) + 0.1);
            body += vec3(0.05) * (fbm(p3 * 2.5) - 0.5);
            body = mix(body, lightCol * 1.08, glow * 0.8 * pow(facing, 2.0));
            body += vec3(0.9, 0.85, 0.95) * pow(max(dot(N, H), 0.0), 12.0) * 0.18;
        } else if (material == 4) {
            // Turquoise: a chalky stone with a web of dark veins.
            float v = abs(fbm(p3 * 1.1) - 0.5);
            float width = fwidth(v) + 0.012;
            float vein = 1.0 - smoothstep(0.0, width * 1.6, v);
            float mottle = fbm(p3 * 2.2);
            body *= 0.86 + 0.26 * mottle;
            body = mix(body, vec3(0.30, 0.24, 0.17), vein * 0.6);
        } else {
            // Black coral: near black, with fine lengthwise streaks and a deep polish.
            vec3 side = normalize(N - axisN * dot(N, axisN));
            float around = atan(side.y, side.x);
            float streak = noise(vec3(around * 9.0 + seed, dot(surface, axisN) * 1.5, 0.0));
            body *= 0.8 + 0.45 * streak;
        }
        col = body * (0.32 + 0.85 * diffuse) * occlusion;
        col += vec3(1.0) * highlight * specular * (1.0 - 0.5 * rough);
        // A broad, faint reflection of the lamp around the sharp one.
        col += vec3(1.0) * pow(max(dot(N, H), 0.0), 18.0) * 0.16 * specular * (1.0 - rough);
        col += lightCol * fresnel * sheen * 0.6;
        col *= 1.0 - 0.3 * clamp(groove, 0.0, 1.0);
        if (material == 5) {
            // The polish mirrors the room, most at grazing angles.
            col += environment(reflect(-V, N)) * (0.05 + 0.35 * fresnel) * occlusion;
        }
    }
    col *= occlusion * 0.25 + 0.75;
    gl_FragColor = vec4(clamp(col, 0.0, 1.0) * alpha, alpha);
}
