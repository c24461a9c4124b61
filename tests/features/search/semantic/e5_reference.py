#!/usr/bin/env python3
"""Independent reference of the meaning-search sentence encoder, for the bit-exact test.

Written from the encoder's description alone, with the standard library only: Python floats are
IEEE doubles, struct rounds to float32 the way a C cast does, and math.exp / math.sqrt are the C
library's functions. Every sum is an explicit loop in increasing index order (never sum()).

Usage: e5_reference.py MODEL_BIN  (stdin: a JSON list of id lists; stdout: one line per list,
the vector's float32 bit patterns as 8-digit hex words separated by spaces).
"""

import json
import math
import struct
import sys

_F32 = struct.Struct("<f")


def f32(value):
    return _F32.unpack(_F32.pack(value))[0]


def f32_bits(value):
    return struct.unpack("<I", _F32.pack(value))[0]


class Model:
    def __init__(self, path):
        with open(path, "rb") as handle:
            data = handle.read()
        assert data[0:4] == b"NVE5"
        version, length = struct.unpack_from("<II", data, 4)
        assert version == 1
        self.header = json.loads(data[12:12 + length].decode("utf-8"))
        start = 12 + length
        self.data_start = start + (16 - start % 16) % 16
        self.data = data
        self.tensors = self.header["tensors"]

    def tensor(self, name):
        entry = self.tensors[name]
        count = 1
        for dim in entry["shape"]:
            count *= dim
        position = self.data_start + entry["offset"]
        if entry["dtype"] == "f32":
            return list(struct.unpack_from("<%df" % count, self.data, position))
        return list(struct.unpack_from("<%db" % count, self.data, position))

    def shape(self, name):
        return self.tensors[name]["shape"]


def linear(model, name, x):
    weight = model.tensor(name)
    scale = model.tensor(name + ".scale")
    bias = model.tensor(name + ".bias")
    out_width, in_width = model.shape(name)
    result = []
    for row in x:
        y = []
        for r in range(out_width):
            acc = 0.0
            base = r * in_width
            for k in range(in_width):
                acc = acc + float(weight[base + k]) * row[k]
            y.append(f32(acc * scale[r] + bias[r]))
        result.append(y)
    return result


def layer_norm(model, name, x, eps):
    weight = model.tensor(name + ".weight")
    bias = model.tensor(name + ".bias")
    result = []
    for row in x:
        n = len(row)
        total = 0.0
        for value in row:
            total = total + value
        mean = total / n
        squares = 0.0
        for value in row:
            diff = value - mean
            squares = squares + diff * diff
        var = squares / n
        inv = 1.0 / math.sqrt(var + eps)
        result.append([f32(((row[j] - mean) * inv) * weight[j] + bias[j]) for j in range(n)])
    return result


def erfcc(x):
    z = 0.0 if x == 0 else abs(x)
    t = 1.0 / (1.0 + 0.5 * z)
    p = 0.17087277
    for coefficient in (-0.82215223, 1.48851587, -1.13520398, 0.27886807, -0.18628806,
                        0.09678418, 0.37409196, 1.00002368):
        p = p * t + coefficient
    r = t * math.exp((-z * z - 1.26551223) + t * p)
    return 1.0 - r if x >= 0 else r - 1.0


def attention_layer(model, index, x, heads, eps):
    prefix = "layer.%d" % index
    queries = linear(model, prefix + ".q", x)
    keys = linear(model, prefix + ".k", x)
    values = linear(model, prefix + ".v", x)
    width = len(queries[0])
    d = width // heads
    c = 1.0 / math.sqrt(d)
    count = len(x)
    ctx = [[0.0] * width for _ in range(count)]
    for h in range(heads):
        for t in range(count):
            scores = []
            for u in range(count):
                dot = 0.0
                for l in range(d):
                    dot = dot + queries[t][h * d + l] * keys[u][h * d + l]
                scores.append(dot * c)
            top = max(scores)
            exps = [math.exp(s - top) for s in scores]
            total = 0.0
            for e in exps:
                total = total + e
            for u in range(count):
                p = exps[u] / total
                for l in range(d):
                    ctx[t][h * d + l] = f32(ctx[t][h * d + l] + values[u][h * d + l] * p)
    a = linear(model, prefix + ".o", ctx)
    a = [[f32(a[t][j] + x[t][j]) for j in range(len(a[t]))] for t in range(count)]
    a = layer_norm(model, prefix + ".norm1", a, eps)
    f = linear(model, prefix + ".ffn_in", a)
    f = [[f32((v * 0.5) * (erfcc(v / 1.4142135623730951) + 1.0)) for v in row] for row in f]
    y = linear(model, prefix + ".ffn_out", f)
    y = [[f32(y[t][j] + a[t][j]) for j in range(len(y[t]))] for t in range(count)]
    return layer_norm(model, prefix + ".norm2", y, eps)


def embed(model, ids):
    hidden = model.header["hidden"]
    heads = model.header["heads"]
    eps = float(model.header["eps"])
    words = model.tensor("embeddings.word")
    word_scale = model.tensor("embeddings.word.scale")
    positions = model.tensor("embeddings.position")
    types = model.tensor("embeddings.type")
    x = []
    for t, token in enumerate(ids):
        row = []
        for j in range(hidden):
            value = (float(words[token * hidden + j]) * word_scale[token] + positions[t * hidden + j]) + types[j]
            row.append(f32(value))
        x.append(row)
    x = layer_norm(model, "embeddings.norm", x, eps)
    for index in range(model.header["layers"]):
        x = attention_layer(model, index, x, heads, eps)
    v = [0.0] * hidden
    for row in x:
        for j in range(hidden):
            v[j] = f32(v[j] + row[j])
    squares = 0.0
    for value in v:
        squares = squares + value * value
    n = math.sqrt(squares)
    if n == 0:
        return [0.0] * hidden
    return [f32(value / n) for value in v]


def main():
    model = Model(sys.argv[1])
    for ids in json.load(sys.stdin):
        print(" ".join("%08x" % f32_bits(value) for value in embed(model, ids)))


if __name__ == "__main__":
    main()
