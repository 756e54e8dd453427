/*
 * Loads key tables from XML files into two hashes, one for output texts and one for control
 * settings, and answers lookups from them. Laden must run first; until then, or with a blank
 * folder, lookups return empty strings. Each table is found under its file name without the
 * extension.
 */
#include "webexport/tzkps_schluesseltabellen.h"

#include "core/qzexception.h"
#include "officialstats/common/tschluesselliste.h"

#include <QDir>
#include <QFileInfo>

namespace qz::webexport {

const QString TZKPS_Schluesseltabellen::Kein_Wert = QStringLiteral("kein Wert");

void TZKPS_Schluesseltabellen::Lade_Ordner(const QString &ordner, const QString &schluessel, const QString &wert,
                                           QHash<QString, Tabelle> &tabellen)
{
    const QDir dir(ordner);
    // A missing folder simply contributes no tables, whereas a file that fails to load throws and
    // ends the loading.
    if (ordner.isEmpty() || !dir.exists())
        return;
    const QFileInfoList dateien =
        dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &datei : dateien) {
        // the entries are named like the table: the file name without ".xml"
        QString name = datei.fileName();
        name.remove(QStringLiteral(".xml"));
        TSchluesselliste liste;
        QString fehler;
        if (!liste.Laden_aus_XML(datei.absoluteFilePath(), QStringLiteral("root"), name, schluessel, wert, fehler))
            throw qz::Exception(QStringLiteral("XML-Datei kann nicht geladen werden. (")
                                + QDir::toNativeSeparators(datei.absoluteFilePath()) + QStringLiteral(") {") + fehler);
        // Inserting replaces an existing key, so the loop runs backwards: with A=1 before A=2, the
        // 1 is stored last and stays.
        Tabelle t;
        // the first pair of a key decides
        for (int i = liste.Anzahl() - 1; i >= 0; --i)
            t.insert(liste.GetElement(i).Schluessel, liste.GetElement(i).Wert);
        tabellen.insert(name, t);
    }
}

void TZKPS_Schluesseltabellen::Laden(const QString &ordner)
{
    m_ordner = ordner;
    // Both hashes are emptied first so that tables of an earlier folder do not linger.
    m_ausgabe.clear();
    m_steuerung.clear();
    if (ordner.trimmed().isEmpty())
        return;
    Lade_Ordner(ordner, QStringLiteral("quendra"), QStringLiteral("ausgabe"), m_ausgabe);
    Lade_Ordner(QDir(ordner).filePath(QStringLiteral("Steuerung")), QStringLiteral("bezeichnung"),
                QStringLiteral("tabellen_zuordnung"), m_steuerung);
}

QString TZKPS_Schluesseltabellen::Uebersetze_Schluessel(const QString &feldname, const QString &schluessel) const
{
    const auto t = m_ausgabe.constFind(feldname);
    if (t == m_ausgabe.cend())
        return {};
    const auto w = t->constFind(schluessel);
    if (w == t->cend())
        return {};
    // A known key with a blank text yields "kein Wert", which callers can tell apart from the
    // empty result for an unknown table or key.
    return w->trimmed().isEmpty() ? Kein_Wert : *w;
}

QString TZKPS_Schluesseltabellen::Lese_Steuerung_Besonderheit(const QString &bezeichnung) const
{
    const auto t = m_steuerung.constFind(QStringLiteral("Steuerung_Besonderheiten"));
    if (t == m_steuerung.cend())
        return {};
    const QString w = t->value(bezeichnung);
    // A single blank in the table stands for an empty setting.
    return w == QLatin1String(" ") ? QString() : w;
}

// Empty text gives the default of 2 decimals, "3" gives 3, and "abc" or "-1" gives 0.
int TZKPS_Schluesseltabellen::Nachkommastellen_aus_Text(const QString &text)
{
    if (text.isEmpty())
        return 2;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

} // namespace qz::webexport
