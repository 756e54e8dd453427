#include "core/zieldatei.h"

#include "core/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace qz {

QString Zieldatei_Im_Ordner(const QString &Eingabe, const QString &Vorschlag, const QString &Endung)
{
    QString name = Eingabe.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty())
        return QString();
    if (!Endung.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + Endung;
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    const QString vorschlag = Vorschlag.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    // the proposal's folder; a proposal that is itself a folder counts whole
    const QFileInfo v(vorschlag);
    const QString ordner = vorschlag.isEmpty()                                 ? QDir::homePath()
                           : vorschlag.endsWith(QLatin1Char('/')) || v.isDir() ? vorschlag
                                                                               : v.absolutePath();
    return QDir::cleanPath(QDir(ordner).absoluteFilePath(name));
}

bool Ersetzen_Erlaubt(const QString &Datei, const QString &Vorschlag)
{
    const QFileInfo f(Datei);
    if (!f.exists())
        return true;
    if (!Vorschlag.isEmpty()
        && QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(Vorschlag)).absoluteFilePath())
               == QDir::cleanPath(f.absoluteFilePath()))
        return true;
    return MessageDlg(QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben werden?")
                          .arg(QDir::toNativeSeparators(f.absoluteFilePath())),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

} // namespace qz
