#include "features/tasmee/domain/tasmee_normalizer.h"

#include "core/util/strict_utf8.h"
#include "features/search/domain/arabic_normalizer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace norvex {

namespace {

// ----- the fixed patterns ---------------------------------------------------------------------
//
// The character-level patterns of the normaliser are matched by hand: each is a class of code
// units or a short literal with a look-around, and walking the text once gives exactly the
// matches a regular expression would (non-overlapping, left to right, every look-around read
// on the text as it stood before the replacement). This also keeps a lone surrogate harmless:
// it is never taken apart or read past the end.

constexpr char16_t kTatweel = 0x0640;
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kHamzaAbove = 0x0654;
constexpr char16_t kHamza = 0x0621;
constexpr char16_t kYeh = 0x064A;
constexpr char16_t kYehHamza = 0x0626;
constexpr char16_t kAlifHamza = 0x0623;
constexpr char16_t kAlif = 0x0627;
constexpr char16_t kWaw = 0x0648;
constexpr char16_t kHeh = 0x0647;

// Vowels, tanwin, shadda, sukun and madda: U+064B..U+0653.
bool isHaraka(char16_t c) {
    return c >= 0x064B && c <= 0x0653;
}

// Vowels, Quranic annotation and pause marks, tatweel, the end-of-verse and rub-el-hizb signs.
// Hamza above and below (U+0654, U+0655), the superscript alif (U+0670) and the small letters
// U+06E5..U+06E8 stay: later steps read them.
bool isMark(char16_t c) {
    return (c >= 0x0610 && c <= 0x061A) || isHaraka(c) || (c >= 0x0656 && c <= 0x065F) || c == kTatweel ||
           (c >= 0x06D6 && c <= 0x06E4) || (c >= 0x06E9 && c <= 0x06ED) || (c >= 0x08F0 && c <= 0x08F3) ||
           c == 0x06DD || c == 0x06DE;
}

bool isBasicLetter(char16_t c) {
    return c >= 0x0621 && c <= 0x064A;
}

// Sad followed (look-ahead) by any number of vowel marks and then the small high seen: the sad
// is read as seen.
QString replaceSadReadAsSeen(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() != 0x0635) continue;
        qsizetype j = i + 1;
        while (j < text.size() && isHaraka(text.at(j).unicode())) ++j;
        if (j < text.size() && text.at(j).unicode() == 0x06DC) out[i] = QChar(char16_t(0x0633));
    }
    return out;
}

// A tatweel carrying hamza and fatha (either order), preceded (look-behind) by yeh and any
// number of vowel marks.
QString replaceHamzaFathaAfterYeh(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text.at(i).unicode();
        if (c == kTatweel && i + 2 < n) {
            const char16_t b = text.at(i + 1).unicode();
            const char16_t d = text.at(i + 2).unicode();
            const bool pair = (b == kHamzaAbove && d == kFatha) || (b == kFatha && d == kHamzaAbove);
            if (pair) {
                qsizetype k = i - 1;
                while (k >= 0 && isHaraka(text.at(k).unicode())) --k;
                if (k >= 0 && text.at(k).unicode() == kYeh) {
                    out.append(QChar(kYehHamza));
                    i += 3;
                    continue;
                }
            }
        }
        out.append(text.at(i));
        ++i;
    }
    return out;
}

// Tatweel + hamza + fatha, tatweel + fatha + hamza, or hamza, an optional hamza above, fatha.
QString replaceHamzaFatha(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text.at(k).unicode() : char16_t(0); };
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text.at(i).unicode();
        qsizetype length = 0;
        if (c == kTatweel) {
            if ((at(i + 1) == kHamzaAbove && at(i + 2) == kFatha) || (at(i + 1) == kFatha && at(i + 2) == kHamzaAbove))
                length = 3;
        } else if (c == kHamza) {
            if (at(i + 1) == kHamzaAbove && at(i + 2) == kFatha)
                length = 3;
            else if (at(i + 1) == kFatha)
                length = 2;
        }
        if (length > 0) {
            out.append(QChar(kAlifHamza));
            i += length;
        } else {
            out.append(text.at(i));
            ++i;
        }
    }
    return out;
}

// Replaces every occurrence of the two-unit sequence (first, second) by `replacement`.
QString replacePair(const QString& text, char16_t first, char16_t second, char16_t replacement) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text.at(i).unicode() == first && i + 1 < n && text.at(i + 1).unicode() == second) {
            out.append(QChar(replacement));
            i += 2;
        } else {
            out.append(text.at(i));
            ++i;
        }
    }
    return out;
}

QString removeMarks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isMark(c.unicode())) out.append(c);
    return out;
}

// Ha followed by a small waw or small yeh: the small letter is silent.
QString replaceSilentSmallLetter(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        out.append(text.at(i));
        if (c == kHeh && i + 1 < n) {
            const char16_t next = text.at(i + 1).unicode();
            if (next == 0x06E5 || next == 0x06E6) ++i;
        }
    }
    return out;
}

char16_t plainLetter(char16_t c) {
    switch (c) {
        case 0x06E5:
            return kWaw;  // small waw
        case 0x06E6:
            return kYeh;  // small yeh
        case 0x06E7:
            return kYeh;  // small high yeh
        case 0x06E8:
            return 0x0646;  // small high noon
        case 0x0670:
            return kAlif;  // superscript alif
        default:
            return c;
    }
}

// The fold of one code point; 0 drops it.
char32_t foldedCodePoint(char32_t c) {
    switch (c) {
        case 0x0621:
        case 0x0626:
        case 0x0654:
        case 0x0655:
            return 0;
        case 0x0622:
        case 0x0623:
        case 0x0625:
        case 0x0671:
            return kAlif;
        case 0x0624:
            return kWaw;
        case 0x0629:
        case 0x06C0:
        case 0x06C1:
        case 0x06D5:
            return kHeh;
        case 0x0649:
        case 0x06CC:
        case 0x06D2:
            return kYeh;
        case 0x06A9:
            return 0x0643;
        default:
            return c;
    }
}

// Steps 8 to 11 in one walk: plain small letters, the fold by code point, only basic letters
// kept, alif runs collapsed. A surrogate pair is one code point (kept by the fold and removed
// with the non-letters); a lone surrogate is a code point of its own and goes the same way.
QString foldAndKeepLetters(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;  // a supplementary code point: never a basic letter
            continue;
        }
        const char32_t folded = foldedCodePoint(plainLetter(unit));
        if (folded == 0 || folded > 0xFFFF) continue;
        const char16_t c = char16_t(folded);
        if (!isBasicLetter(c)) continue;
        if (c == kAlif && !out.isEmpty() && out.back().unicode() == kAlif) continue;
        out.append(QChar(c));
    }
    return out;
}

// ----- spelling rules -------------------------------------------------------------------------

// Rule 14 needs a variable-length look-behind, which the regular-expression engine under
// QRegularExpression does not take; it is matched by hand.
const QString kFinalHayPattern = QStringLiteral(u"(?<=^[وفل]{0,2}(?:يست|[يتنأم]))حي$");

// "حي" at the very end, everything before it being at most two of و ف ل and then يست or one of
// ي ت ن أ م.
QString applyFinalHay(const QString& text, const QString& replacement) {
    const QStringView ending(u"حي");
    if (!text.endsWith(ending)) return text;
    const QStringView before = QStringView(text).left(text.size() - ending.size());
    auto isLead = [](QChar c) { return c == u'و' || c == u'ف' || c == u'ل'; };
    auto isStem = [](QStringView rest) {
        if (rest == QStringView(u"يست")) return true;
        if (rest.size() != 1) return false;
        const QChar c = rest.at(0);
        return c == u'ي' || c == u'ت' || c == u'ن' || c == u'أ' || c == u'م';
    };
    for (qsizetype leads = 0; leads <= 2 && leads < before.size(); ++leads) {
        if (leads > 0 && !isLead(before.at(leads - 1))) break;
        if (isStem(before.mid(leads))) return before.toString() + replacement;
    }
    return text;
}

// Code units that every match of the pattern must contain: literals outside groups and
// classes that no quantifier makes optional. A text lacking one of them cannot match, which
// saves running the expression over most words. No alternation at the top level is assumed
// (it empties the set).
QString requiredUnits(const QString& pattern) {
    QString required;
    int depth = 0;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (inClass) {
            if (c == u']') inClass = false;
            continue;
        }
        if (c == u'[') {
            inClass = true;
            continue;
        }
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')') {
            --depth;
            continue;
        }
        if (c == u'{') {  // a quantifier's bounds are no literals
            while (i < pattern.size() && pattern.at(i) != u'}') ++i;
            continue;
        }
        if (depth > 0) continue;
        if (c == u'|') return {};
        if (QStringView(u"^$.*+?{}").contains(c)) continue;
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (next == u'?' || next == u'*' || next == u'{') continue;
        if (!required.contains(c)) required.append(c);
    }
    return required;
}

// ECMAScript's `$` (no multi-line flag) is the end of the whole text; PCRE's also matches
// before a final line feed, so a trailing `$` becomes `\z`.
QString toPcrePattern(const QString& pattern) {
    if (pattern.endsWith(u'$') && !pattern.endsWith(QStringView(u"\\$")))
        return pattern.left(pattern.size() - 1) + QStringLiteral("\\z");
    return pattern;
}

struct CompiledRule {
    QString required;
    std::function<QString(const QString&)> apply;
};

CompiledRule compileRule(const SpellingRule& rule) {
    CompiledRule compiled;
    compiled.required = requiredUnits(rule.pattern);
    const QString replacement = rule.replacement;
    if (rule.pattern == kFinalHayPattern) {
        compiled.apply = [replacement](const QString& text) { return applyFinalHay(text, replacement); };
        return compiled;
    }
    const QRegularExpression expression(toPcrePattern(rule.pattern));
    Q_ASSERT(expression.isValid());
    compiled.apply = [expression, replacement](const QString& text) {
        QString out = text;
        out.replace(expression, replacement);
        return out;
    };
    return compiled;
}

using CompiledRules = std::vector<CompiledRule>;

CompiledRules compile(const QList<SpellingRule>& rules) {
    CompiledRules compiled;
    for (const SpellingRule& rule : rules) compiled.push_back(compileRule(rule));
    return compiled;
}

// The compiled rules per rule list. The program has one list, compiled on first use; the cache
// is keyed by the list so that another list (a test's) gets a compiled form of its own.
std::shared_ptr<const CompiledRules> compiledRules(const QList<SpellingRule>& rules) {
    if (&rules == &spellingRules()) {
        static const auto program = std::make_shared<const CompiledRules>(compile(rules));
        return program;
    }
    static QMutex mutex;
    static QList<std::pair<QList<SpellingRule>, std::shared_ptr<const CompiledRules>>> cache;
    QMutexLocker lock(&mutex);
    for (const auto& [list, compiled] : cache)
        if (list == rules) return compiled;
    auto compiled = std::make_shared<const CompiledRules>(compile(rules));
    cache.append({rules, compiled});
    return compiled;
}

bool containsAll(const QString& text, const QString& units) {
    for (const QChar c : units)
        if (!text.contains(c)) return false;
    return true;
}

}  // namespace

const QList<SpellingRule>& spellingRules() {
    static const QList<SpellingRule> rules{
        {QStringLiteral(u"وٰ(?=ة)"), QStringLiteral(u"ا"), QStringLiteral(u"ٱلصَّلَوٰةَ → الصلاة")},
        {QStringLiteral(u"ربوٰا"), QStringLiteral(u"ربا"), QStringLiteral(u"ٱلرِّبَوٰاْ → الربا")},
        {QStringLiteral(u"وٰ"), QStringLiteral(u"وا"), QStringLiteral(u"ٱلسَّمَٰوَٰتِ → السماوات")},
        {QStringLiteral(u"هٰ(?=ذ|ؤ)"), QStringLiteral(u"ه"), QStringLiteral(u"هَٰذَا → هذا، هَٰٓؤُلَآءِ → هؤلاء")},
        {QStringLiteral(u"ذٰلك"), QStringLiteral(u"ذلك"), QStringLiteral(u"ذَٰلِكَ → ذلك")},
        {QStringLiteral(u"لٰكن"), QStringLiteral(u"لكن"), QStringLiteral(u"وَلَٰكِنَّ → ولكن")},
        {QStringLiteral(u"لٰه"), QStringLiteral(u"له"), QStringLiteral(u"إِلَٰهَ → إله")},
        {QStringLiteral(u"رحمٰن"), QStringLiteral(u"رحمن"), QStringLiteral(u"ٱلرَّحۡمَٰنِ → الرحمن")},
        {QStringLiteral(u"أولٰ(?=ئ)"), QStringLiteral(u"أول"), QStringLiteral(u"أُوْلَٰٓئِكَ → أولئك (not أَوۡلَٰدَ)")},
        {QStringLiteral(u"ٱل(?=يل)"), QStringLiteral(u"ٱلل"), QStringLiteral(u"ٱلَّيۡلَ → الليل")},
        {QStringLiteral(u"ٱلٰ(?=ت|ئ)"), QStringLiteral(u"ٱللا"), QStringLiteral(u"ٱلَّٰتِي → اللاتي")},
        {QStringLiteral(u"ىٰ$"), QStringLiteral(u"ى"), QStringLiteral(u"عَلَىٰ → على")},
        {QStringLiteral(u"ىٰ"), QStringLiteral(u"ا"), QStringLiteral(u"ٱلتَّوۡرَىٰةَ → التوراة")},
        {kFinalHayPattern, QStringLiteral(u"حيي"), QStringLiteral(u"يُحۡيِ → يحيي")},
        {QStringLiteral(u"رأا$"), QStringLiteral(u"رأى"), QStringLiteral(u"رَءَا → رأى")},
    };
    return rules;
}

QString applySpellingRules(const QString& text, const QList<SpellingRule>& rules) {
    const auto compiled = compiledRules(rules);
    QString out = text;
    for (const CompiledRule& rule : *compiled)
        if (containsAll(out, rule.required)) out = rule.apply(out);
    return out;
}

QString normalizeForTasmee(QStringView input) {
    // Transcripts come from a library and may hold invalid UTF-16; U+FFFD, like a surrogate, is no
    // letter and goes with the non-letters.
    QString text = withoutLoneSurrogates(input);
    text = replaceSadReadAsSeen(text);
    text = replaceHamzaFathaAfterYeh(text);
    text = replaceHamzaFatha(text);
    text = replacePair(text, kTatweel, kHamzaAbove, kYehHamza);
    text = removeMarks(text);
    text = applySpellingRules(text, spellingRules());
    text = replaceSilentSmallLetter(text);
    text = foldAndKeepLetters(text);
    // A plural waw's silent alif; a two-letter word such as "دعا" keeps it.
    if (text.size() > 2 && text.endsWith(QStringView(u"وا"))) text.chop(1);
    return text;
}

QString joinNormalized(const QStringList& texts) {
    QString joined;
    for (const QString& t : texts) {
        for (const QChar c : t) {
            if (c.unicode() == kAlif && !joined.isEmpty() && joined.back().unicode() == kAlif) continue;
            joined.append(c);
        }
    }
    return joined;
}

int editDistance(QStringView a, QStringView b) {
    if (a.size() < b.size()) std::swap(a, b);
    const qsizetype m = b.size();
    if (m == 0) return int(a.size());
    std::vector<int> previous(size_t(m) + 1);
    std::vector<int> current(size_t(m) + 1);
    for (qsizetype j = 0; j <= m; ++j) previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        const QChar ca = a.at(i - 1);
        for (qsizetype j = 1; j <= m; ++j) {
            const int substitute = previous[size_t(j - 1)] + (ca == b.at(j - 1) ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitute});
        }
        std::swap(previous, current);
    }
    return previous[size_t(m)];
}

double textSimilarity(QStringView a, QStringView b) {
    if (a == b) return 1.0;
    const qsizetype m = std::max(a.size(), b.size());
    if (m == 0) return 1.0;
    return 1.0 - double(editDistance(a, b)) / double(m);
}

bool differsOnlyByPrefix(QStringView a, QStringView b) {
    if (a == b) return false;
    const QStringView s = a.size() <= b.size() ? a : b;
    const QStringView l = a.size() <= b.size() ? b : a;
    if (s.size() < 2) return false;
    for (const QStringView prefix : {QStringView(u"و"), QStringView(u"ف"), QStringView(u"ب"), QStringView(u"ال")}) {
        if (s.size() + prefix.size() == l.size() && l.startsWith(prefix) && l.endsWith(s)) return true;
    }
    return false;
}

bool isTasmeeSpace(char16_t c) {
    return isEcmaSpace(c) || (c >= 0x200C && c <= 0x200F);
}

QStringList splitTasmeeWords(QStringView text) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isTasmeeSpace(text.at(i).unicode())) continue;
        if (i > start) parts.append(text.mid(start, i - start).toString());
        start = i + 1;
    }
    return parts;
}

}  // namespace norvex
