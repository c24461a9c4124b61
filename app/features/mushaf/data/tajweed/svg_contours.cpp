/*
 * Scans the tags of a page drawing once and returns numbered sub-paths as lists of commands and
 * points. readContours keeps a stack of matrices, counts the sub-paths of each eligible path and
 * hands a path to readPathContours when a wanted number falls inside its range. There the text
 * becomes tokens, and the tokens drive a current point that moves through unwanted sub-paths too.
 * contourPath turns a stored contour into a QPainterPath. Apart from patterns compiled on first
 * use, nothing is kept between calls.
 */
#include "features/mushaf/data/tajweed/svg_contours.h"

#include "core/util/strict_utf8.h"
#include "features/mushaf/domain/verse_polygons.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace norvex {
namespace {

using svg_contours::Matrix;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// White space as the tag patterns of the drawing know it: space, tab, line feed, vertical tab,
// form feed, carriage return.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isCommandLetter(QChar c) {
    switch (c.unicode()) {
        case u'M':
        case u'm':
        case u'L':
        case u'l':
        case u'H':
        case u'h':
        case u'V':
        case u'v':
        case u'C':
        case u'c':
        case u'S':
        case u's':
        case u'Q':
        case u'q':
        case u'T':
        case u't':
        case u'Z':
        case u'z':
            return true;
        default:
            return false;
    }
}

// A number the scanner already knows is well formed ("-1.5e3", ".5", "10."); only a value
// beyond the range of a double (an overflow) cannot be read.
double readReal(QStringView text) {
    std::array<char, 64> small{};
    std::vector<char> large;
    char* buffer = small.data();
    // The comparison is >= because the terminating NUL needs a place: 63 characters fit in the
    // small buffer, 64 go to the vector.
    if (text.size() >= qsizetype(small.size())) {
        large.resize(text.size() + 1);
        buffer = large.data();
    }
    qsizetype n = 0;
    for (const QChar c : text) buffer[n++] = char(c.unicode());
    buffer[n] = '\0';
    const char* begin = buffer;
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(begin, buffer + n, value);
    // from_chars leaves the value unchanged on a range error and does not say which end was
    // passed, so strtod reads the same text again: 1e-400 gives 0 and is accepted, 1e400 gives
    // infinity and is refused by the finite check below.
    if (error == std::errc::result_out_of_range) {
        // Underflow reads as zero or a subnormal; overflow is no number.
        value = std::strtod(begin, nullptr);
    } else if (error != std::errc() || end != buffer + n) {
        throw InvalidDoubleError(text.toString());
    }
    if (!std::isfinite(value)) throw InvalidDoubleError(text.toString());
    return value;
}

struct Token {
    bool command = false;
    char16_t letter = 0;
    double value = 0;
};

// Command letters and numbers of path data. A sign belongs to the number after it, so "10-5" is
// 10 and -5; a second decimal point starts a new number, so "1.5.5" is 1.5 and .5. Anything
// else (white space, commas, lone signs, the arc letters) is skipped.
std::vector<Token> tokensOf(QStringView data) {
    std::vector<Token> tokens;
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = data[i];
        if (isCommandLetter(c)) {
            tokens.push_back({true, c.unicode(), 0});
            ++i;
            continue;
        }
        qsizetype j = i;
        if (data[j] == QLatin1Char('+') || data[j] == QLatin1Char('-')) ++j;
        if (j < n && isDigit(data[j])) {
            while (j < n && isDigit(data[j])) ++j;
            if (j < n && data[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && isDigit(data[j])) ++j;
            }
        } else if (j + 1 < n && data[j] == QLatin1Char('.') && isDigit(data[j + 1])) {
            j += 2;
            while (j < n && isDigit(data[j])) ++j;
        } else {
            ++i;
            continue;
        }
        if (j < n && (data[j] == QLatin1Char('e') || data[j] == QLatin1Char('E'))) {
            // The exponent is examined with a separate index and taken when a digit follows. In
            // "2em" the number ends at 2, the e is skipped on the next round and m is read as a
            // command.
            qsizetype k = j + 1;
            if (k < n && (data[k] == QLatin1Char('+') || data[k] == QLatin1Char('-'))) ++k;
            if (k < n && isDigit(data[k])) {
                while (k < n && isDigit(data[k])) ++k;
                j = k;
            }
        }
        tokens.push_back({false, 0, readReal(data.sliced(i, j - i))});
        i = j;
    }
    return tokens;
}

// The attributes a tag is read for. Each is the value of the first name="value" whose name
// stands at the start of the tag's attribute text or after one white-space character; none when
// the tag has no such attribute. One pass over the text's "=" signs finds all four.
struct TagAttributes {
    std::optional<QStringView> transform, id, className, data;
};

TagAttributes attributesOf(QStringView text) {
    TagAttributes found;
    const std::pair<QStringView, std::optional<QStringView>*> names[] = {
        {u"transform", &found.transform}, {u"id", &found.id}, {u"class", &found.className}, {u"d", &found.data}};
    qsizetype from = 0;
    while (true) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), from);
        if (equals < 0 || equals + 1 >= text.size()) break;
        from = equals + 1;
        if (text[equals + 1] != QLatin1Char('"')) continue;
        const qsizetype close = text.indexOf(QLatin1Char('"'), equals + 2);
        if (close < 0) break;  // no later value can be closed either
        for (const auto& [name, slot] : names) {
            // The name is compared backwards from the equals sign, and the character before it
            // decides whether it is whole: in id="x" the d matches the path data name but follows
            // an i, so it is refused. A slot already filled keeps its first value.
            const qsizetype at = equals - name.size();
            if (*slot || at < 0 || text.sliced(at, name.size()) != name) continue;
            if (at > 0 && !isBlank(text[at - 1])) continue;
            *slot = text.sliced(equals + 2, close - equals - 2);
        }
    }
    return found;
}

// The number of sub-paths of path data: one per "M" or "m".
qint64 subPathCount(QStringView data) {
    qint64 count = 0;
    // Setting bit 0x20 folds M (0x4D) onto m (0x6D). The count must agree with the index
    // readPathContours advances at each move command, or the numbers of later sub-paths would
    // shift.
    for (const QChar c : data) count += (c.unicode() | 0x20) == u'm';
    return count;
}

QRegularExpression compiled(const QString& pattern) {
    QRegularExpression p(pattern);
    p.optimize();
    return p;
}

// Captures the closing slash, the tag name and the attribute text. The word boundary keeps longer
// names that begin with g, such as glyph, from matching.
const QRegularExpression& tagPattern() {
    static const QRegularExpression pattern = compiled(QStringLiteral(R"(<(/?)(g|path)\b([^>]*)>)"));
    return pattern;
}

const QRegularExpression& transformFunctionPattern() {
    static const QRegularExpression pattern = compiled(QStringLiteral(R"((\w+)\(([^)]*)\))"));
    return pattern;
}

const QRegularExpression& transformNumberPattern() {
    static const QRegularExpression pattern = compiled(QStringLiteral(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"));
    return pattern;
}

struct StackEntry {
    Matrix matrix;
    bool inContent = false;
};

}  // namespace

Matrix parseTransform(const std::optional<QStringView>& value) {
    Matrix m;
    if (!value) return m;
    QRegularExpressionMatchIterator functions = transformFunctionPattern().globalMatch(*value);
    while (functions.hasNext()) {
        const QRegularExpressionMatch function = functions.next();
        const QStringView name = function.capturedView(1);
        const QStringView arguments = function.capturedView(2);
        // The numbers are read before the name is looked at, so one that overflows throws even in
        // a function that counts as the identity.
        QList<double> p;
        QRegularExpressionMatchIterator numbers = transformNumberPattern().globalMatch(arguments);
        while (numbers.hasNext()) p.append(readReal(numbers.next().capturedView(0)));
        const auto needs = [&](qsizetype count) {
            if (p.size() < count) {
                throw FormatError(QStringLiteral("a transform function with too few numbers: ") +
                                  function.capturedView(0).toString());
            }
        };
        Matrix t;
        if (name == u"matrix") {
            needs(6);
            t = {p[0], p[1], p[2], p[3], p[4], p[5]};
        } else if (name == u"translate") {
            needs(1);
            t = {1, 0, 0, 1, p[0], p.size() > 1 ? p[1] : 0};
        } else if (name == u"scale") {
            needs(1);
            t = {p[0], 0, 0, p.size() > 1 ? p[1] : p[0], 0, 0};
        }
        // Multiplying on the right makes the last function act first, as SVG orders it:
        // "translate(10,0) scale(2)" sends x = 3 to 2·3 + 10 = 16.
        m = m * t;
    }
    return m;
}

QList<std::pair<qsizetype, ContourGeometry>> readPathContours(QStringView data, const WantedSubPath& wanted,
                                                              const Matrix& matrix) {
    const std::vector<Token> tokens = tokensOf(data);
    QList<std::pair<qsizetype, ContourGeometry>> result;
    bool open = false;  // the last result entry is the sub-path being read
    // Appends to the open sub-path and maps the points here, not earlier: the current point stays
    // in the path's own coordinates, where relative offsets are defined. Without an open sub-path
    // the call does nothing, which lets unwanted ones be followed just for their current point.
    const auto add = [&](quint8 kind, std::initializer_list<std::pair<double, double>> points) {
        if (!open) return;
        ContourGeometry& g = result.last().second;
        g.kinds.append(kind);
        for (const auto& [x, y] : points) {
            const auto [mx, my] = matrix.map(x, y);
            g.coords.append(mx);
            g.coords.append(my);
        }
    };

    double cx = 0, cy = 0;  // current point
    double sx = 0, sy = 0;  // start of the sub-path
    double qx = 0, qy = 0;  // last control point
    char16_t previousLetter = 0;
    char16_t previousCommand = 0;  // upper case
    qsizetype index = -1;
    size_t t = 0;
    while (t < tokens.size()) {
        char16_t letter = 0;
        if (tokens[t].command) {
            letter = tokens[t].letter;
            ++t;
            if (letter == u'Z' || letter == u'z') {
                // Closing returns the current point to the start of the sub-path, so a relative
                // command after Z is measured from there. The sub-path stays open: without a new
                // M, later commands join the same contour.
                add(ContourGeometry::close, {});
                cx = sx;
                cy = sy;
                previousLetter = letter;
                previousCommand = u'Z';
                continue;
            }
        } else {
            if (previousLetter == 0) break;  // numbers before any command: the rest is ignored
            // Z takes no arguments, so bare numbers cannot repeat it; they are passed over one by
            // one until a command letter.
            if (previousLetter == u'Z' || previousLetter == u'z') {
                ++t;
                continue;
            }
            letter = previousLetter;  // the number is the first argument of a repeated command
        }
        const bool relative = letter >= u'a';
        const char16_t command = relative ? char16_t(letter - (u'a' - u'A')) : letter;
        // The origin is fixed before the command reads its points: in "M10 10 c1 0 2 0 3 0" all
        // three offsets count from x = 10, giving 11, 12 and 13.
        const double ox = relative ? cx : 0;
        const double oy = relative ? cy : 0;
        const auto number = [&] {
            if (t >= tokens.size() || tokens[t].command) throw PathDataError(data.toString());
            return tokens[t++].value;
        };
        const auto point = [&] {
            const double x = number() + ox;
            const double y = number() + oy;
            return std::pair{x, y};
        };
        switch (command) {
            case u'M': {
                const auto [x, y] = point();
                cx = sx = x;
                cy = sy = y;
                // The previous sub-path ends here whether or not the new one is wanted; otherwise
                // the points of an unwanted one would be added to the old contour.
                open = false;
                ++index;
                if (wanted(index)) {
                    result.append({index, ContourGeometry{}});
                    open = true;
                    add(ContourGeometry::move, {{x, y}});
                }
                // Further pairs after a move are lines: "M1 1 5 5" moves to 1,1 and draws to 5,5.
                letter = relative ? u'l' : u'L';
                break;
            }
            case u'L': {
                const auto p = point();
                add(ContourGeometry::line, {p});
                std::tie(cx, cy) = p;
                break;
            }
            case u'H': {
                const double x = number() + ox;
                add(ContourGeometry::line, {{x, cy}});
                cx = x;
                break;
            }
            case u'V': {
                const double y = number() + oy;
                add(ContourGeometry::line, {{cx, y}});
                cy = y;
                break;
            }
            case u'C': {
                const auto c1 = point();
                const auto c2 = point();
                const auto p = point();
                add(ContourGeometry::cubic, {c1, c2, p});
                std::tie(qx, qy) = c2;
                std::tie(cx, cy) = p;
                break;
            }
            case u'S': {
                const auto c2 = point();
                const auto p = point();
                // The first control point mirrors the last one across the current point: with the
                // point at 10 and the control at 8 it is 12. After any other command there is no
                // cubic control to mirror, so the current point is used. This must be worked out
                // before cx and cy take the new end.
                const bool reflect = previousCommand == u'C' || previousCommand == u'S';
                const std::pair<double, double> c1 = reflect ? std::pair{2 * cx - qx, 2 * cy - qy} : std::pair{cx, cy};
                add(ContourGeometry::cubic, {c1, c2, p});
                std::tie(qx, qy) = c2;
                std::tie(cx, cy) = p;
                break;
            }
            case u'Q': {
                const auto c = point();
                const auto p = point();
                add(ContourGeometry::quadratic, {c, p});
                std::tie(qx, qy) = c;
                std::tie(cx, cy) = p;
                break;
            }
            case u'T': {
                const auto p = point();
                const bool reflect = previousCommand == u'Q' || previousCommand == u'T';
                const std::pair<double, double> c = reflect ? std::pair{2 * cx - qx, 2 * cy - qy} : std::pair{cx, cy};
                add(ContourGeometry::quadratic, {c, p});
                std::tie(qx, qy) = c;
                std::tie(cx, cy) = p;
                break;
            }
            default:
                break;
        }
        // The letter keeps its case for implicit repetition; the command loses it, so the
        // reflection tests treat s and S alike.
        previousLetter = letter;
        previousCommand = command;
    }
    return result;
}

QMap<qint64, ContourGeometry> readContours(const QString& svg, const QSet<qint64>& wanted) {
    QMap<qint64, ContourGeometry> found;
    // Nothing wanted means nothing scanned, so even a drawing with broken numbers gives an empty
    // result here.
    if (wanted.isEmpty()) return found;
    std::vector<qint64> sorted(wanted.begin(), wanted.end());
    std::sort(sorted.begin(), sorted.end());

    // The bottom entry stands for the root and is never removed, so surplus closing tags cannot
    // empty the stack and last() stays valid.
    QList<StackEntry> stack{StackEntry{}};
    qint64 next = 0;
    // The pattern library would check the text's UTF-16 on every match; it is checked once here
    // instead, and a text that is not valid has its lone surrogates replaced for the scan.
    const QString repaired = QStringView(svg).isValidUtf16() ? QString() : withoutLoneSurrogates(svg);
    const QString& text = repaired.isNull() ? svg : repaired;
    QRegularExpressionMatchIterator tags = tagPattern().globalMatch(
        text, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        if (!tag.capturedView(1).isEmpty()) {
            if (stack.size() > 1) stack.removeLast();
            continue;
        }
        // A "/" before ">" closes the element in its own tag.
        QStringView attributes = tag.capturedView(3);
        const bool selfClosing = attributes.endsWith(QLatin1Char('/'));
        if (selfClosing) attributes.chop(1);
        const TagAttributes read = attributesOf(attributes);
        const StackEntry parent = stack.last();
        // The parent's matrix stands on the left, so a point passes through the tag's own
        // transform first. Transforms are parsed outside the content group too, and a bad one
        // there also throws.
        const Matrix matrix = read.transform ? parent.matrix * parseTransform(read.transform) : parent.matrix;
        const bool inContent = parent.inContent || read.id == u"content";
        // A path without a class attribute passes, since an empty optional differs from any
        // string. The comparison takes the whole attribute value.
        if (inContent && read.data && read.className != u"ayahPolygon" && tag.capturedView(2) == u"path") {
            const qint64 count = subPathCount(*read.data);
            // The path covers the numbers next to next + count - 1. With next = 10, count = 5 and
            // 12 wanted, the first wanted number from 10 on is 12, which is below 15, so the path
            // is read and its index 2 becomes 12.
            const auto first = std::lower_bound(sorted.begin(), sorted.end(), next);
            if (first != sorted.end() && *first < next + count) {
                const qint64 base = next;
                const auto isWanted = [&](qsizetype i) { return wanted.contains(base + i); };
                for (auto& [i, contour] : readPathContours(*read.data, isWanted, matrix)) {
                    found.insert(base + i, std::move(contour));
                }
            }
            // Advances for paths that were not read too; the number of every later sub-path
            // depends on it.
            next += count;
        }
        // A path with a separate closing tag is pushed as well, because that closing tag pops an
        // entry.
        if (!selfClosing) stack.append({matrix, inContent});
    }
    return found;
}

QPainterPath contourPath(const ContourGeometry& contour) {
    QPainterPath path;
    // QPainterPath fills odd-even unless told otherwise, which could leave holes where a contour
    // overlaps itself.
    path.setFillRule(Qt::WindingFill);
    contour.forEachCommand([&path](quint8 kind, const double* p) {
        switch (kind) {
            case ContourGeometry::move:
                path.moveTo(p[0], p[1]);
                break;
            case ContourGeometry::line:
                path.lineTo(p[0], p[1]);
                break;
            case ContourGeometry::quadratic:
                path.quadTo(p[0], p[1], p[2], p[3]);
                break;
            case ContourGeometry::cubic:
                path.cubicTo(p[0], p[1], p[2], p[3], p[4], p[5]);
                break;
            case ContourGeometry::close:
                path.closeSubpath();
                break;
            default:
                break;
        }
    });
    return path;
}

}  // namespace norvex
