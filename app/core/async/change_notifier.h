#pragma once

// A QObject whose only signal says that what it holds has changed: the base of the value holders
// that are class templates (which cannot declare signals themselves).

#include <QObject>

namespace norvex {

class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

}  // namespace norvex
