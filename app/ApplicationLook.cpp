#include "ApplicationLook.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace app {

bool SpeakRussian(QApplication& application) {
    // Month and day names of the calendar; numbers the tool reads are parsed without QLocale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Ukraine));
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm")) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

QIcon KestrelIcon() {
    QIcon icon;
    for (const int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/kestrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

void DressApplication(QApplication& application) {
    SpeakRussian(application);
    QApplication::setWindowIcon(KestrelIcon());
}

}  // namespace app
