/*
 * Converts between codec values and Qt variants by recursion through lists and maps. The two
 * directions are not exact inverses: a QStringList comes back as a QVariantList, a QVariantHash as
 * a QVariantMap and a QByteArray as a QString.
 */
#include "engine/qt_codec.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

namespace norvex::codec {

namespace {

// Goes through the variant's own text conversion, so the int32 key 7 becomes "7" and true becomes
// "true".
QString keyText(const Value& key) {
    const QVariant v = toVariant(key);
    return v.toString();
}

}  // namespace

Value fromVariant(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return Value(value.toBool());
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
            return Value(static_cast<std::int32_t>(value.toInt()));
        // An unsigned 32-bit number can reach 4294967295, beyond int32, so it is widened to 64
        // bits even when small.
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return Value(static_cast<std::int64_t>(value.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return Value(value.toDouble());
        case QMetaType::QString:
            return Value(value.toString().toStdString());
        case QMetaType::QByteArray:
            return Value(value.toByteArray().toStdString());
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            List list;
            for (const QVariant& item : value.toList()) list.push_back(fromVariant(item));
            return Value(std::move(list));
        }
        case QMetaType::QVariantMap: {
            Map map;
            const QVariantMap m = value.toMap();
            for (auto it = m.begin(); it != m.end(); ++it)
                map.emplace_back(Value(it.key().toStdString()), fromVariant(it.value()));
            return Value(std::move(map));
        }
        case QMetaType::QVariantHash: {
            Map map;
            // A hash has no defined order, so equal hashes may give their entries, and thus their
            // encoded bytes, in different orders.
            const QVariantHash m = value.toHash();
            for (auto it = m.begin(); it != m.end(); ++it)
                map.emplace_back(Value(it.key().toStdString()), fromVariant(it.value()));
            return Value(std::move(map));
        }
        default:
            // Also reached for an invalid variant. Inside a list the null keeps its place, so the
            // item count stays the same.
            return Value();
    }
}

QVariant toVariant(const Value& value) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QVariant();
            } else if constexpr (std::is_same_v<T, bool>) {
                return QVariant(x);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return QVariant(static_cast<int>(x));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // Where std::int64_t is long, as on 64-bit Linux, QVariant has no constructor of
                // exactly that type and the call would be ambiguous without the cast.
                return QVariant(static_cast<qlonglong>(x));
            } else if constexpr (std::is_same_v<T, double>) {
                return QVariant(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QVariant(QString::fromStdString(x));
            } else if constexpr (std::is_same_v<T, List>) {
                QVariantList list;
                for (const Value& item : x) list.push_back(toVariant(item));
                return list;
            } else {
                QVariantMap map;
                // QVariantMap sorts by key, so the entry order of the codec map is lost. Keys with
                // the same text collapse: of int32 7 and "7", the later entry replaces the
                // earlier.
                for (const auto& [k, v] : x) map.insert(keyText(k), toVariant(v));
                return map;
            }
        },
        value.storage());
}

}  // namespace norvex::codec
