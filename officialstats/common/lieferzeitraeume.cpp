/*
 * Keeps a small tab-separated list in each delivery folder and uses it to word the messages about
 * files already there. Eintragen rewrites the list after a file was written; Lesen finds a file's
 * entry again. Ersetzen_Erlaubt is meant to be asked before writing and Verbleibt after a run
 * without a file, and both fall back to the file's modification time when the list has no entry.
 * Nothing is cached, so each call reads the list from disk.
 */
#include "officialstats/common/lieferzeitraeume.h"

#include "core/dialogs.h"
#include "core/qzexception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qz::officialstats {

namespace {

const QString kListe = QStringLiteral(".lieferzeitraeume");

QString Liste_Von(const QString &datei)
{
    // The path is made absolute first, so a bare file name leads to the list in the current
    // directory.
    return QFileInfo(datei).absoluteDir().filePath(kListe);
}

// The lines of the folder's list: name, delivery, time written.
QList<QStringList> Zeilen(const QString &liste)
{
    QList<QStringList> z;
    QFile f(liste);
    // A list that cannot be opened counts as empty, so a folder without one needs no special case.
    if (!f.open(QIODevice::ReadOnly))
        return z;
    for (const QByteArray &zeile : f.readAll().split('\n')) {
        const QStringList teile = QString::fromUtf8(zeile).split(QLatin1Char('\t'));
        // Only lines of exactly three fields count. The line break that ends the last entry leaves
        // an empty piece of one field after the split, which is dropped here.
        if (teile.size() == 3)
            z << teile;
    }
    return z;
}

QString Zeitpunkt(const QDateTime &t)
{
    // The quoted words are literal text: 5 March 2026, 14:07 becomes "05.03.2026 um 14:07 Uhr".
    return t.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'"));
}

// What the file holds, for the messages: its delivery and when it was
// written, or only when (its modification) when the list does not know it.
struct Bekannt {
    std::optional<Lieferzeitraum> eintrag;
    QDateTime geschrieben;
};

Bekannt Bekannt_Von(const QString &datei)
{
    Bekannt b;
    b.eintrag = Lieferzeitraeume::Lesen(datei);
    b.geschrieben = b.eintrag ? b.eintrag->Geschrieben : QFileInfo(datei).lastModified();
    return b;
}

QString Zitiert(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

std::optional<Lieferzeitraum> Lieferzeitraeume::Lesen(const QString &datei)
{
    const QString name = QFileInfo(datei).fileName();
    // Only the bare file name is compared, since the list lies in the file's own folder.
    for (const QStringList &z : Zeilen(Liste_Von(datei)))
        if (z.at(0) == name)
            return Lieferzeitraum {z.at(1), QDateTime::fromString(z.at(2), Qt::ISODate)};
    return std::nullopt;
}

void Lieferzeitraeume::Eintragen(const QString &datei, const QString &lieferung, const QDateTime &wann)
{
    const QString liste = Liste_Von(datei);
    const QString name = QFileInfo(datei).fileName();
    QByteArray inhalt;
    // Carries over the entries of the other files, so a name written again does not get a second
    // line.
    for (const QStringList &z : Zeilen(liste))
        if (z.at(0) != name)
            inhalt += z.join(QLatin1Char('\t')).toUtf8() + '\n';
    // a tab or a line break in a text would break the line apart
    auto rein = [](QString text) {
        // With a fourth field Zeilen would skip the entry on the next read.
        return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    // The time must stay in the ISO format that Lesen parses.
    inhalt +=
        (rein(name) + QLatin1Char('\t') + rein(lieferung) + QLatin1Char('\t') + wann.toString(Qt::ISODate)).toUtf8()
        + '\n';
    QSaveFile f(liste);
    // QSaveFile puts the new content in place only at commit, so a failed open or write leaves the
    // former list as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw Exception(QStringLiteral("Der Zeitraum der Datei ") + QDir::toNativeSeparators(datei)
                        + QStringLiteral(" kann nicht vermerkt werden (") + QDir::toNativeSeparators(liste)
                        + QStringLiteral("): ") + f.errorString());
}

bool Lieferzeitraeume::Ersetzen_Erlaubt(const QString &datei, const QString &lieferung, bool auchGleiche)
{
    if (!QFileInfo::exists(datei))
        return true;
    const Bekannt b = Bekannt_Von(datei);
    // A file without an entry never counts as the same delivery, so it leads to the question.
    const bool gleich = b.eintrag && b.eintrag->Lieferung == lieferung;
    if (gleich && !auchGleiche)
        return true;
    const QString wo = QStringLiteral("Die Datei ") + Zitiert(QDir::toNativeSeparators(datei));
    const QString wann = QStringLiteral(" (geschrieben am ") + Zeitpunkt(b.geschrieben) + QLatin1Char(')');
    QString text;
    // Reached with the same delivery only when auchGleiche is set.
    if (gleich)
        text = wo + QStringLiteral(" enthält bereits eine Lieferung ") + Zitiert(lieferung) + wann
               + QStringLiteral(".\nSoll sie ersetzt werden?");
    else if (b.eintrag)
        text = wo + QStringLiteral(" enthält die Lieferung ") + Zitiert(b.eintrag->Lieferung) + wann
               + QStringLiteral(".\nSoll sie durch die Lieferung ") + Zitiert(lieferung)
               + QStringLiteral(" ersetzt werden?");
    else
        text = wo + QStringLiteral(" liegt bereits im Ordner") + wann
               + QStringLiteral("; welche Lieferung sie enthält, ist nicht bekannt.\nSoll sie durch die Lieferung ")
               + Zitiert(lieferung) + QStringLiteral(" ersetzt werden?");
    // Any answer but Yes means the file may not be replaced.
    return MessageDlg(text, MessageType::Confirmation, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == ModalResult::Yes;
}

QString Lieferzeitraeume::Verbleibt(const QString &datei, const QString &lieferung)
{
    if (!QFileInfo::exists(datei))
        return {};
    const Bekannt b = Bekannt_Von(datei);
    const QString wo =
        QStringLiteral("Im Ordner liegt weiterhin die Datei ") + Zitiert(QDir::toNativeSeparators(datei));
    const QString wann = QStringLiteral(" (geschrieben am ") + Zeitpunkt(b.geschrieben) + QLatin1Char(')');
    // Tested first because the lines below read the entry.
    if (!b.eintrag)
        return wo + wann
               + QStringLiteral("; welche Lieferung sie enthält, ist nicht bekannt. Sie gehört nicht zu diesem Lauf.");
    if (b.eintrag->Lieferung == lieferung)
        return wo + QStringLiteral(" eines früheren Laufs für die Lieferung ") + Zitiert(lieferung) + wann
               + QLatin1Char('.');
    return wo + QStringLiteral(" mit der Lieferung ") + Zitiert(b.eintrag->Lieferung) + wann
           + QStringLiteral("; sie gehört nicht zur Lieferung ") + Zitiert(lieferung) + QLatin1Char('.');
}

} // namespace qz::officialstats
