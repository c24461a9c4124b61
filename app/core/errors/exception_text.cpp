/*
 * Rethrows the stored exception to learn its type. NorvexError is caught first because it is
 * itself a std::exception; a null pointer skips to the fixed text.
 */
#include "core/errors/exception_text.h"

#include "core/errors/errors.h"

namespace norvex {

QString exceptionText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const NorvexError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

}  // namespace norvex
