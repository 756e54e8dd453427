/*
 * Hands files and addresses to the desktop through QDesktopServices and searches the program's own
 * top-level windows by title.
 */
#include "core/ui/qz_allgemein.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

bool Oeffne_Datei(const QString &dateiOderAdresse)
{
    const QString text = dateiOderAdresse.trimmed();
    if (text.isEmpty())
        return false;
    const QFileInfo datei(qz::nativeSeparators(text));
    // An existing path wins over an address; other text goes through fromUserInput, which can
    // supply a missing scheme. A relative path is made absolute first, as a file URL needs it.
    const QUrl url = datei.exists() ? QUrl::fromLocalFile(datei.absoluteFilePath()) : QUrl::fromUserInput(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool Zeige_Dokument(const QString &datei)
{
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)))
        return true;
    qz::MessageDlg(QStringLiteral("Die Datei konnte nicht angezeigt werden: für ihre Art ist kein Programm "
                                  "eingerichtet. Sie liegt unter\r\n%1")
                       .arg(QDir::toNativeSeparators(pfad)),
                   qz::MessageType::Information, qz::DialogButton::Ok);
    return false;
}

QWidget *Finde_Fenster_mit_Titel(const QString &text)
{
    const QString gesucht = text.toUpper();
    // Both sides are compared in upper case. An empty text is contained in any title, so it yields
    // the first window in Qt's list.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowTitle().left(255).toUpper().contains(gesucht))
            return w;
    return nullptr;
}
