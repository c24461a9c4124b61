#include "app_entry.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace norvex {

void appMain(const HostContext& host) {
    auto* layout = new QVBoxLayout(host.mainWindow);
    auto* label = new QLabel(QStringLiteral("Norvex"), host.mainWindow);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

}  // namespace norvex
