/*
 * Turns a typed file name into the absolute path to write, or into an empty string when the name
 * is blank, unusable or the clerk declines. Speicherziel runs the steps in order: Dateiname_Grund
 * examines the text, Zieldatei_Im_Ordner places it, a folder is refused, and Speicherdateien
 * yields the names whose existence has to be asked about. No state is kept between calls; the disk
 * is looked at afresh, and only Vorschlagsordner_Anlegen changes anything there.
 */
#include "core/zieldatei.h"

#include "core/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace qz {

QString Mit_Endung(const QString &Name, const QString &Endung)
{
    return Endung.isEmpty() || !QFileInfo(Name).suffix().isEmpty() ? Name : Name + QLatin1Char('.') + Endung;
}

QString Zieldatei_Im_Ordner(const QString &Eingabe, const QString &Vorschlag, const QString &Endung)
{
    if (Eingabe.trimmed().isEmpty())
        return QString();
    // Backslashes become slashes first, so that "..\bericht" is split on every platform; with
    // "rtf" and the proposal "/akten/2/brief.rtf" it ends up as "/akten/bericht.rtf".
    QString name = Mit_Endung(Eingabe.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')), Endung);
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    const QString vorschlag = Vorschlag.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    // the proposal's folder; a proposal that is itself a folder counts whole
    const QFileInfo v(vorschlag);
    // Without the isDir test an existing folder "/akten/neu" would lose its last part and the file
    // would land in "/akten"; a trailing slash marks a folder that need not exist yet.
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
    // Both sides are made absolute and cleaned, so that "/a/../b.rtf" and "/b.rtf" count as the
    // same file; an empty proposal exempts nothing.
    if (!Vorschlag.isEmpty()
        && QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(Vorschlag)).absoluteFilePath())
               == QDir::cleanPath(f.absoluteFilePath()))
        return true;
    return MessageDlg(QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben werden?")
                          .arg(QDir::toNativeSeparators(f.absoluteFilePath())),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

bool Vorschlagsordner_Anlegen(const QString &Datei, const QString &Vorschlag)
{
    const QString ordner = QFileInfo(QDir::fromNativeSeparators(Datei)).absolutePath();
    if (QDir(ordner).exists())
        return true;
    // The folders are compared, not the files: a new name beside the proposal still gets its
    // folder made, together with missing parents.
    if (Vorschlag.trimmed().isEmpty()
        || QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(Vorschlag.trimmed())).absolutePath())
               != QDir::cleanPath(ordner))
        return false;
    return QDir().mkpath(ordner);
}

} // namespace qz

namespace qz {

QStringList Speicherdateien(const QString &Datei, const QStringList &Zusaetze)
{
    if (Zusaetze.isEmpty())
        return {Datei};
    const QFileInfo f(Datei);
    // The ending is only the part after the last point of the file name, so "/a.b/liste" has none
    // and an addition goes to its end.
    const QString endung = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    const QString stamm = Datei.left(Datei.size() - endung.size());
    QStringList dateien;
    for (const QString &zusatz : Zusaetze)
        dateien << stamm + zusatz + endung;
    return dateien;
}

QString Dateiname_Grund(const QString &Eingabe)
{
    for (const QChar c : Eingabe) {
        // Tested ahead of the control characters, because \n and \r belong to them too and would
        // get the general message; the two Unicode separators are not in that category.
        const bool umbruch = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                             || c == QChar::ParagraphSeparator;
        if (umbruch)
            return QStringLiteral("Der Dateiname enthält einen Zeilenumbruch; bitte geben Sie ihn ohne "
                                  "Zeilenumbruch ein.");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Der Dateiname enthält ein Steuerzeichen (U+%1); bitte geben Sie ihn ohne dieses "
                                  "Zeichen ein.")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    const QString t = Eingabe.trimmed();
    if (t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\')))
        return QStringLiteral("Der Name \"%1\" nennt einen Ordner, keine Datei; bitte geben Sie den Namen einer "
                              "Datei ein.")
            .arg(t);
    return QString();
}

QString Speicherziel(const QString &Eingabe, const QString &Vorschlag, const QString &Endung,
                     const QStringList &Zusaetze, bool Vorschlag_Angekuendigt)
{
    if (Eingabe.trimmed().isEmpty())
        return QString();
    // The raw input is examined before the ending is added: "berichte/" with "rtf" would otherwise
    // become "berichte/.rtf" and pass as a file name.
    const QString grund = Dateiname_Grund(Eingabe);
    if (!grund.isEmpty()) {
        MessageDlg(QStringLiteral("Es wurde nichts gespeichert. ") + grund, MessageType::Error, DialogButton::Ok);
        return QString();
    }
    const QString datei = Zieldatei_Im_Ordner(Eingabe, Vorschlag, Endung);
    if (QFileInfo(datei).isDir()) {
        MessageDlg(QStringLiteral("Es wurde nichts gespeichert. \"%1\" ist ein Ordner; bitte geben Sie den Namen einer "
                                  "Datei ein.")
                       .arg(QDir::toNativeSeparators(datei)),
                   MessageType::Error, DialogButton::Ok);
        return QString();
    }
    // each file the save writes that is there already, asked for in one
    QStringList vorhanden;
    for (const QString &d : Speicherdateien(datei, Zusaetze))
        if (QFileInfo::exists(d))
            vorhanden << d;
    // The proposal is passed on only when the file itself is written; with additions the names
    // written differ from it, so the clerk is asked.
    if (vorhanden.size() == 1
        && !Ersetzen_Erlaubt(vorhanden.first(), Vorschlag_Angekuendigt && Zusaetze.isEmpty() ? Vorschlag : QString()))
        return QString();
    if (vorhanden.size() > 1) {
        QStringList namen;
        for (const QString &d : vorhanden)
            namen << QDir::toNativeSeparators(QFileInfo(d).absoluteFilePath());
        if (MessageDlg(QStringLiteral("Die Dateien %1 existieren bereits.\r\nSollen diese überschrieben werden?")
                           .arg(namen.join(QStringLiteral(", "))),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return QString();
    }
    // With additions this is only the base name: the names looked up above come from
    // Speicherdateien, called with the same additions.
    return datei;
}

QString Schreibfehler_Text(const QString &Datei, const QString &Grund, int Fehlernummer)
{
    const QString ordner = QDir::toNativeSeparators(QFileInfo(Datei).absolutePath());
    const QStorageInfo platz(QFileInfo(Datei).absolutePath());
    // The free space is asked as well, for failures whose number does not tell of a full disk; a
    // volume that cannot be queried does not count as full.
    if (Fehlernummer == ENOSPC || Fehlernummer == EDQUOT || (platz.isValid() && platz.bytesAvailable() == 0))
        return QStringLiteral("Auf dem Datenträger des Ordners \"%1\" ist kein Platz mehr frei: Die Datei \"%2\" "
                              "konnte nicht geschrieben werden. Eine bisherige Datei dieses Namens bleibt "
                              "unverändert. Bitte schaffen Sie dort Platz (oder wählen Sie einen anderen Ordner) und "
                              "speichern Sie dann erneut.")
            .arg(ordner, QDir::toNativeSeparators(Datei));
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(Datei), Grund);
}

} // namespace qz
