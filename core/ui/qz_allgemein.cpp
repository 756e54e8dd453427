#include "core/ui/qz_allgemein.h"

#include "core/qz_allgemein.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

bool Oeffne_Datei(const QString &dateiOderAdresse)
{
    const QString text = dateiOderAdresse.trimmed();
    if (text.isEmpty())
        return false;
    const QFileInfo datei(qz::nativeSeparators(text));
    const QUrl url = datei.exists() ? QUrl::fromLocalFile(datei.absoluteFilePath()) : QUrl::fromUserInput(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

QWidget *Finde_Fenster_mit_Titel(const QString &text)
{
    const QString gesucht = text.toUpper();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowTitle().left(255).toUpper().contains(gesucht))
            return w;
    return nullptr;
}
