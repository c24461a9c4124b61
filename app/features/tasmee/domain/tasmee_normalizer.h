#pragma once

// The normaliser of recitation checking: it brings the Uthmani words of the mushaf (every vowel,
// annotation mark, small letter and hamza seat) and the plain words a recogniser hears to one
// letter skeleton, so that the two can be compared. It is not the search normaliser: it also
// rewrites Quranic spellings into their plain form, drops every hamza and the silent alif after
// a plural waw. Everything in recitation checking compares these skeletons only.
//
// Pure functions, safe on any thread; the compiled spelling rules are the only state, made once
// per process.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace norvex {

// One spelling rule: every match of `pattern` (an ECMAScript regular expression over the
// mark-free text) is replaced by `replacement`. `example` documents the rule ("source → result")
// and plays no part in normalising.
struct SpellingRule {
    QString pattern;
    QString replacement;
    QString example;
    bool operator==(const SpellingRule&) const = default;
};

// The 15 rules, in the order they are applied.
const QList<SpellingRule>& spellingRules();

// Applies `rules` in order to a mark-free text. The compiled form of a rule list is kept for the
// life of the process, keyed by the list, so the patterns are compiled once.
QString applySpellingRules(const QString& text, const QList<SpellingRule>& rules);

// The skeleton of a word or phrase: letters U+0621..U+064A only, hamzas and marks gone, Quranic
// spellings made plain; may be empty. Invalid UTF-16 (a lone surrogate) is dropped like any other
// non-letter.
QString normalizeForTasmee(QStringView text);

// The texts joined with nothing between them, then every run of alif collapsed to one: how two
// heard words are compared with one expected word and the other way round.
QString joinNormalized(const QStringList& texts);

// The Levenshtein distance over UTF-16 code units (insert, delete, substitute each cost 1).
int editDistance(QStringView a, QStringView b);

// 1 for equal texts (two empty ones included), else 1 - editDistance / the longer length.
double textSimilarity(QStringView a, QStringView b);

// True when the longer text is the shorter (at least two code units) with one of the prefixes
// و, ف, ب or ال in front: a conjunction or article added or dropped.
bool differsOnlyByPrefix(QStringView a, QStringView b);

// White space that separates the words of a heard phrase or of a preamble formula: ECMAScript's
// `\s` class plus U+00A0 and the zero-width and direction marks U+200C..U+200F.
bool isTasmeeSpace(char16_t c);

// The parts of a text between runs of isTasmeeSpace, empty parts dropped.
QStringList splitTasmeeWords(QStringView text);

}  // namespace norvex
