/*
 * Maps two tables to C++ types, one for places and one for the spots that refer to a place by
 * text. The records are the shape read and the companions the shape written, with the declarations
 * linking both to the columns. Inserts ask for the descriptive texts only: ids, uuids and times
 * are generated, and coordinates, bearing and accuracy may stay null. The macro lines at the end
 * pair the records with their declarations.
 */
#pragma once

// User tables of one area, each declared once: its row record, its declaration (columns,
// defaults, keys), its table object type and, where the table is written through one, its
// companion with the insert form of the required columns. Personal values never reach the
// text of a failed check (the companions are redacted).

#include "core/db/sql/companion.h"
#include "core/db/sql/table_object.h"
#include "core/db/user/user_defaults.h"

#include <optional>

namespace norvex {

// "qibla_place"
struct QiblaPlaceRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString kind;
    QString name;
    // lat and lon are separate optionals, so the type allows one without the other. Test both
    // before using the position; 0.0 is a real coordinate and not a sign that it is missing.
    std::optional<double> lat;
    std::optional<double> lon;
    // Unlike deletedAt this is not optional, but nowValue fills it when an insert leaves it out,
    // so insert() does not ask for it.
    QDateTime createdAt;
    bool operator==(const QiblaPlaceRow&) const = default;
};

// Neither name nor kind is unique, so two places may share both; tell them apart by id or uuid.
// createdAt and updatedAt get their defaults from separate uses of nowValue, so do not rely on the
// two being exactly equal in a new row.
inline constexpr auto qiblaPlacesTableDecl =
    sql::table<QiblaPlaceRow>(
        "qibla_place", "QiblaPlaceRow",
        sql::col("uuid", "uuid", &QiblaPlaceRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &QiblaPlaceRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &QiblaPlaceRow::deletedAt),
        sql::col("id", "id", &QiblaPlaceRow::id).primaryKeyAutoincrement(),
        sql::col("kind", "kind", &QiblaPlaceRow::kind), sql::col("name", "name", &QiblaPlaceRow::name),
        sql::col("lat", "lat", &QiblaPlaceRow::lat), sql::col("lon", "lon", &QiblaPlaceRow::lon),
        sql::col("created_at", "createdAt", &QiblaPlaceRow::createdAt).withClientDefault(&nowValue))
        .withPrimaryKey({"id"});
using QiblaPlacesTable = sql::TableObject<qiblaPlacesTableDecl>;

struct QiblaPlacesCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> kind = {};
    sql::Value<QString> name = {};
    sql::Value<std::optional<double>> lat = {};
    sql::Value<std::optional<double>> lon = {};
    sql::Value<QDateTime> createdAt = {};
    // The insert form: every column that an insert must carry.
    static QiblaPlacesCompanion insert(const QString& kind, const QString& name) {
        // Leaves the coordinates unset, which stores null. A caller that has a position sets lat
        // and lon on the returned companion before writing.
        QiblaPlacesCompanion companion;
        companion.kind = kind;
        companion.name = name;
        return companion;
    }
    bool operator==(const QiblaPlacesCompanion&) const = default;
};
inline constexpr auto qiblaPlacesCompanionDecl =
    sql::companion<QiblaPlacesCompanion>(qiblaPlacesTableDecl, "QiblaPlacesCompanion", &QiblaPlacesCompanion::uuid,
                                         &QiblaPlacesCompanion::updatedAt, &QiblaPlacesCompanion::deletedAt,
                                         &QiblaPlacesCompanion::id, &QiblaPlacesCompanion::kind,
                                         &QiblaPlacesCompanion::name, &QiblaPlacesCompanion::lat,
                                         &QiblaPlacesCompanion::lon, &QiblaPlacesCompanion::createdAt)
        .withRedactedText();

// "qibla_spot"
struct QiblaSpotRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    // Text, while the id of QiblaPlaceRow is an integer, so that id does not fit here as it is.
    // The declaration has no foreign key, so it does not check that the place exists.
    QString place;
    QString kind;
    QString name;
    QString mark;
    // The table puts no rule on this text. isBarePhotoName decides whether it may serve as a file
    // name in the photo folder, so call it before building a path, above all for rows made on
    // other devices.
    QString photo;
    // Null says that no bearing is stored, while 0.0 is a bearing of its own. The same holds for
    // accuracy, and either can be present without the other.
    std::optional<double> bearing;
    std::optional<double> accuracy;
    QDateTime createdAt;
    bool operator==(const QiblaSpotRow&) const = default;
};

// mark and photo are not nullable but have SQL defaults, so an insert may omit them, while an
// explicit null does not fit their type. bearing and accuracy work the other way round: no
// default, but null is allowed.
inline constexpr auto qiblaSpotsTableDecl =
    sql::table<QiblaSpotRow>(
        "qibla_spot", "QiblaSpotRow",
        sql::col("uuid", "uuid", &QiblaSpotRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &QiblaSpotRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &QiblaSpotRow::deletedAt),
        sql::col("id", "id", &QiblaSpotRow::id).primaryKeyAutoincrement(),
        sql::col("place", "place", &QiblaSpotRow::place), sql::col("kind", "kind", &QiblaSpotRow::kind),
        sql::col("name", "name", &QiblaSpotRow::name), sql::col("mark", "mark", &QiblaSpotRow::mark).withDefault("''"),
        sql::col("photo", "photo", &QiblaSpotRow::photo).withDefault("''"),
        sql::col("bearing", "bearing", &QiblaSpotRow::bearing),
        sql::col("accuracy", "accuracy", &QiblaSpotRow::accuracy),
        sql::col("created_at", "createdAt", &QiblaSpotRow::createdAt).withClientDefault(&nowValue))
        .withPrimaryKey({"id"});
using QiblaSpotsTable = sql::TableObject<qiblaSpotsTableDecl>;

struct QiblaSpotsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> place = {};
    sql::Value<QString> kind = {};
    sql::Value<QString> name = {};
    sql::Value<QString> mark = {};
    sql::Value<QString> photo = {};
    sql::Value<std::optional<double>> bearing = {};
    sql::Value<std::optional<double>> accuracy = {};
    sql::Value<QDateTime> createdAt = {};
    // The insert form: every column that an insert must carry.
    static QiblaSpotsCompanion insert(const QString& place, const QString& kind, const QString& name) {
        // place, kind and name are all text, so a wrong order compiles. Anything measured or
        // attached, such as bearing or photo, is set afterwards on the result.
        QiblaSpotsCompanion companion;
        companion.place = place;
        companion.kind = kind;
        companion.name = name;
        return companion;
    }
    bool operator==(const QiblaSpotsCompanion&) const = default;
};
// Twelve members for the twelve columns of qibla_spot, in the same order; a new column has to be
// added to both lists.
inline constexpr auto qiblaSpotsCompanionDecl =
    sql::companion<QiblaSpotsCompanion>(
        qiblaSpotsTableDecl, "QiblaSpotsCompanion", &QiblaSpotsCompanion::uuid, &QiblaSpotsCompanion::updatedAt,
        &QiblaSpotsCompanion::deletedAt, &QiblaSpotsCompanion::id, &QiblaSpotsCompanion::place,
        &QiblaSpotsCompanion::kind, &QiblaSpotsCompanion::name, &QiblaSpotsCompanion::mark, &QiblaSpotsCompanion::photo,
        &QiblaSpotsCompanion::bearing, &QiblaSpotsCompanion::accuracy, &QiblaSpotsCompanion::createdAt)
        .withRedactedText();

}  // namespace norvex

// The qualified names are needed because the namespace is already closed here.
NORVEX_TABLE_ROW(norvex::QiblaPlaceRow, norvex::qiblaPlacesTableDecl)
NORVEX_TABLE_ROW(norvex::QiblaSpotRow, norvex::qiblaSpotsTableDecl)
