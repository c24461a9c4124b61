/*
 * Reads the fixture style from disk and gives altered copies of it. Both edits take the document
 * by value and return it, so calls can be nested and the caller's document stays as it was.
 */
#pragma once

// Shared helpers of the theme tests: the valid style document fixture and edits at dotted paths.

#include "core/json/json.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include "norvex_test_paths.h"

namespace norvex::test {

inline Json validStyleDocument() {
    QFile file(QStringLiteral(NORVEX_FIXTURES_DIR "/themes/valid_style.json"));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "fixture valid_style.json is missing";
    return parseJson(file.readAll(), file.fileName());
}

// "modes.light.ink" -> "/modes/light/ink"
inline Json::json_pointer pointerOf(const std::string& dotted) {
    std::string pointer = "/" + dotted;
    for (char& c : pointer)
        if (c == '.') c = '/';
    return Json::json_pointer(pointer);
}

inline Json withValue(Json document, const std::string& dotted, Json value) {
    // Assigning through a pointer adds a member that is not there yet, as tests do with
    // "art.frame.whole".
    document[pointerOf(dotted)] = std::move(value);
    return document;
}

inline Json without(Json document, const std::string& dotted) {
    const auto dot = dotted.rfind('.');
    Json& parent = dot == std::string::npos ? document : document[pointerOf(dotted.substr(0, dot))];
    const std::string leaf = dot == std::string::npos ? dotted : dotted.substr(dot + 1);
    // Removing nothing is a failure, so a mistyped path cannot pass as a removed member.
    EXPECT_EQ(parent.erase(leaf), 1u) << "no member " << dotted << " in the fixture";
    return document;
}

}  // namespace norvex::test
