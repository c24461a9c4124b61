#include "features/search/domain/query_forms.h"

#include "features/search/domain/arabic_normalizer.h"

#include <QHash>

#include <array>

namespace norvex {

namespace {

// The patterns below are the ECMAScript ones: `\d` is an ASCII digit only, `\s` the set of
// isEcmaSpace, and `.` stops at a line terminator. They are matched by hand so that no regular
// expression engine's own (Unicode) classes can change their meaning.

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isSpace(QChar c) {
    return isEcmaSpace(c.unicode());
}

bool isLineTerminator(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

// The separators of the numeric form besides one white-space character.
bool isPlaceSeparator(QChar c) {
    const char16_t u = c.unicode();
    return u == u':' || u == 0xFF1A || u == u'/' || u == u'.' || u == u'-';
}

qsizetype leadingDigits(QStringView s) {
    qsizetype n = 0;
    while (n < s.size() && isAsciiDigit(s[n])) ++n;
    return n;
}

qsizetype trailingDigits(QStringView s) {
    qsizetype n = 0;
    while (n < s.size() && isAsciiDigit(s[s.size() - 1 - n])) ++n;
    return n;
}

bool hasLineTerminator(QStringView s) {
    for (const QChar c : s)
        if (isLineTerminator(c)) return true;
    return false;
}

// At most three digits are ever read, so the value always fits.
qint64 smallNumber(QStringView digits) {
    qint64 value = 0;
    for (const QChar c : digits) value = value * 10 + (c.unicode() - u'0');
    return value;
}

struct NumericPlace {
    qint64 surah = 0;
    qint64 verse = 0;
};

// "^(\d{1,3})\s*[:：/.\-\s]\s*(\d{1,3})$". Both digit groups must be whole digit runs, since a
// digit can neither be a separator nor white space; what lies between them is white space with
// at most one other separator, or one white-space character at least.
std::optional<NumericPlace> numericPlace(QStringView s) {
    const qsizetype head = leadingDigits(s);
    if (head < 1 || head > 3 || head == s.size()) return std::nullopt;
    const QStringView rest = s.mid(head);
    const qsizetype tail = trailingDigits(rest);
    if (tail < 1 || tail > 3) return std::nullopt;
    const QStringView between = rest.first(rest.size() - tail);
    if (between.isEmpty()) return std::nullopt;
    int separators = 0;
    for (const QChar c : between) {
        if (isSpace(c)) continue;
        if (!isPlaceSeparator(c) || ++separators > 1) return std::nullopt;
    }
    return NumericPlace{smallNumber(s.first(head)), smallNumber(rest.last(tail))};
}

struct NamedPlace {
    QStringView name;
    QStringView number;  // empty when absent
};

// B = "^(\d{1,3})\s+(\D.*)$": the white space gives back characters from its end until a
// non-digit starts the name (a white-space character is a non-digit too).
std::optional<NamedPlace> numberThenName(QStringView s) {
    const qsizetype head = leadingDigits(s);
    if (head < 1 || head > 3) return std::nullopt;
    qsizetype spaces = 0;
    while (head + spaces < s.size() && isSpace(s[head + spaces])) ++spaces;
    for (qsizetype taken = spaces; taken >= 1; --taken) {
        const QStringView name = s.mid(head + taken);
        if (name.isEmpty() || isAsciiDigit(name[0]) || hasLineTerminator(name.mid(1))) continue;
        return NamedPlace{name, s.first(head)};
    }
    return std::nullopt;
}

// A = "^(.*?)\s*(\d{1,3})?$": the shortest name after which only white space and up to three
// digits remain; the name cannot run over a line terminator.
std::optional<NamedPlace> nameThenNumber(QStringView s) {
    for (qsizetype n = 0; n <= s.size(); ++n) {
        qsizetype p = n;
        while (p < s.size() && isSpace(s[p])) ++p;
        const QStringView rest = s.mid(p);
        if (rest.size() <= 3 && leadingDigits(rest) == rest.size()) return NamedPlace{s.first(n), rest};
        if (n < s.size() && isLineTerminator(s[n])) break;
    }
    return std::nullopt;
}

// The same 228 stored names come with every query typed; their keys are remembered per thread
// (so the functions stay safe on any thread), and forgotten if ever more names than a mushaf's
// come by.
const QString& storedNameKey(const QString& name) {
    thread_local QHash<QString, QString> keys;
    if (keys.size() > 4096) keys.clear();
    auto it = keys.constFind(name);
    if (it == keys.cend()) it = keys.insert(name, surahNameKey(name));
    return *it;
}

bool startsWithSpacedWord(QStringView text, QStringView word) {
    return text.size() > word.size() && text.startsWith(word) && isSpace(text[word.size()]);
}

}  // namespace

QStringView trimmedQuery(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

QString asciiDigits(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) c = QChar(char16_t(u'0' + (u - 0x0660)));
        if (u >= 0x06F0 && u <= 0x06F9) c = QChar(char16_t(u'0' + (u - 0x06F0)));
    }
    return out;
}

QString surahNameKey(QStringView name) {
    const QString normal = normalizeArabic(name.toString().toLower());
    QStringView rest(normal);
    // "^سوره\s+"
    static const QString sura = QStringLiteral(u"سوره");
    if (startsWithSpacedWord(rest, sura)) {
        rest = rest.mid(sura.size());
        while (!rest.isEmpty() && isSpace(rest[0])) rest = rest.mid(1);
    }
    // "^(al|an|ar|as|at|ad|adh|az|ash)[-\s]", the alternatives tried in this order.
    static const std::array<QLatin1String, 9> articles{QLatin1String("al"),  QLatin1String("an"), QLatin1String("ar"),
                                                       QLatin1String("as"),  QLatin1String("at"), QLatin1String("ad"),
                                                       QLatin1String("adh"), QLatin1String("az"), QLatin1String("ash")};
    for (const QLatin1String article : articles) {
        if (rest.size() > article.size() && rest.startsWith(article) &&
            (rest[article.size()] == u'-' || isSpace(rest[article.size()]))) {
            rest = rest.mid(article.size() + 1);
            break;
        }
    }
    QString key;
    key.reserve(rest.size());
    for (const QChar c : rest) {
        const char16_t u = c.unicode();
        if (u == u'-' || u == u'\'' || u == 0x2019 || u == u'`' || u == u' ') continue;
        key.append(c);
    }
    if (key.startsWith(QStringView(u"ال"))) key.remove(0, 2);
    return key;
}

std::optional<VersePlace> parseVerseReference(QStringView query, const SurahNames& names) {
    const QString digits = asciiDigits(query);
    const QStringView s = trimmedQuery(digits);
    if (const std::optional<NumericPlace> numeric = numericPlace(s)) {
        if (numeric->surah < 1 || numeric->surah > 114) return std::nullopt;
        return VersePlace{numeric->surah, numeric->verse};
    }
    std::optional<NamedPlace> named = numberThenName(s);
    if (!named) named = nameThenNumber(s);
    if (!named) return std::nullopt;
    const QString key = surahNameKey(named->name);
    if (key.isEmpty()) return std::nullopt;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (storedNameKey(it->first) != key && storedNameKey(it->second) != key) continue;
        std::optional<qint64> verse;
        if (!named->number.isEmpty()) verse = smallNumber(named->number);
        return VersePlace{it.key(), verse};
    }
    return std::nullopt;
}

}  // namespace norvex
