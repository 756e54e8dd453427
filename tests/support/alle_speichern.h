#pragma once

// Every contract of a database opened for editing as the entry window opens
// it, saved unchanged and closed; and the rule of what an unchanged save may
// change: who changed the contract when, and the operating-cost record the
// buildings module makes for a building or unit that becomes current
// without one.

#include "contract/ui/tform_erfunb.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/tabellenstand.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include <map>
#include <vector>

namespace qz::test {

// Opens every contract of the database for editing, saves and commits it
// unchanged and closes it; the number of contracts saved.
inline int Alle_Vertraege_Speichern(TDM_Datenbanken &dm, const Tabellenstand &stand)
{
    int gespeichert = 0;
    for (const auto &zeile : stand.tabellen.at(QStringLiteral("VERTRAGSDATEN")).zeilen) {
        const int id = zeile.first.toInt();
        EXPECT_TRUE(dm.Open_Vertragsdaten(id, false)) << id << dm.Fehlerliste.join(u'\n').toStdString();
        EXPECT_FALSE(dm.Get_Read_Only()) << id;
        dm.Save_Vertrag();
        dm.Commit_Vertrag();
        dm.Close_Vertragsdaten();
        ++gespeichert;
    }
    return gespeichert;
}

// The keys of the contracts of a database, or of the first contract of
// each object type.
inline std::vector<int> Vertraege(const Tabellenstand &stand, bool Einer_Je_Art = false)
{
    const Tabellenstand::Tabelle &v = stand.tabellen.at(QStringLiteral("VERTRAGSDATEN"));
    const int art = int(v.spalten.indexOf(QLatin1String("ART")));
    std::vector<int> ids;
    QSet<int> arten;
    for (const auto &zeile : v.zeilen) {
        const int a = zeile.second.value(art).toInt();
        if (Einer_Je_Art && arten.contains(a))
            continue;
        arten.insert(a);
        ids.push_back(zeile.first.toInt());
    }
    return ids;
}

// Opens each contract in the entry window for editing, as the main window
// makes the window, turns to every page it shows (a page derives what it
// shows when it opens), and closes the window with the contract's save, the
// question answered yes; the number of contracts saved. Protokolle, when
// given, takes the lines of each contract's save protocol (the derived
// figures the save left or changed unasked).
inline int Im_Fenster_Speichern(const mainf::TMainF_Anbindung &anbindung, RecordingDialogs &dialogs,
                                const std::vector<int> &ids, std::map<int, QStringList> *Protokolle = nullptr)
{
    int gespeichert = 0;
    for (const int id : ids) {
        auto *fenster = dynamic_cast<TForm_erfunb *>(anbindung.Erfassung(true));
        EXPECT_NE(fenster, nullptr);
        if (!fenster)
            break;
        if (Protokolle)
            fenster->Datenbanken().Speicherprotokoll_Zeigen = [Protokolle, id](const QStringList &zeilen) {
                (*Protokolle)[id] << zeilen;
            };
        fenster->Vertrag_Bearbeiten(id);
        for (int seite = 1; seite < fenster->PageControl->count(); ++seite)
            if (fenster->PageControl->isTabVisible(seite))
                fenster->PageControl->setCurrentIndex(seite);
        dialogs.answers = {ModalResult::Yes};
        fenster->Button_CloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++gespeichert;
    }
    dialogs.answers.clear();
    return gespeichert;
}

// What the building page adds to a condominium right without building
// (object types 11 and 12) when it is shown for editing: the building it
// edits, with its NHK records, and the Sachwert summary of it (a new row,
// or the empty cells of one) - rows of defaults and figures derived from
// the contract's price.
class Gebaeudeseite_Ergaenzt
{
public:
    Gebaeudeseite_Ergaenzt(const Tabellenstand &Vorher, const Tabellenstand &Nachher)
        : m_vorher(Vorher)
        , m_nachher(Nachher)
    { }
    bool operator()(const Abweichung &a) const
    {
        static const QSet<QString> tabellen = {QStringLiteral("GEBAEUDE"), QStringLiteral("NHK_2000"),
                                               QStringLiteral("NHK_2010"), QStringLiteral("SACHWERT")};
        if (!tabellen.contains(a.tabelle))
            return false;
        const bool neu = a.art == Abweichung::Neu;
        const bool gefuellt =
            a.art == Abweichung::Geaendert && a.tabelle == QLatin1String("SACHWERT") && a.vorher.isNull();
        if (!neu && !gefuellt)
            return false;
        const int art = Wert(m_vorher, QStringLiteral("VERTRAGSDATEN"), QString::number(vertragDer(a)), "ART").toInt();
        return art == 11 || art == 12;
    }

private:
    static QVariant Wert(const Tabellenstand &Stand, const QString &Tabelle, const QString &Schluessel,
                         const char *Spalte)
    {
        const Tabellenstand::Tabelle &t = Stand.tabellen.at(Tabelle);
        const auto it = t.zeilen.find(Schluessel);
        return it == t.zeilen.end() ? QVariant() : it->second.value(int(t.spalten.indexOf(QLatin1String(Spalte))));
    }
    // the contract of the row (an NHK record's through its building)
    int vertragDer(const Abweichung &a) const
    {
        const Tabellenstand::Tabelle &t = m_nachher.tabellen.at(a.tabelle);
        if (t.spalten.contains(QLatin1String("ID_VERTRAGSDATEN")))
            return Wert(m_nachher, a.tabelle, a.schluessel, "ID_VERTRAGSDATEN").toInt();
        const QVariant gebaeude = Wert(m_nachher, a.tabelle, a.schluessel, "ID_GEBAEUDE");
        return Wert(m_nachher, QStringLiteral("GEBAEUDE"), gebaeude.toString(), "ID_VERTRAGSDATEN").toInt();
    }

    const Tabellenstand &m_vorher;
    const Tabellenstand &m_nachher;
};

// What an unchanged save may change.
inline bool Speichern_Darf(const Abweichung &a)
{
    static const QSet<QString> stempel = {QStringLiteral("VERTRAGSDATEN.USER_GEAENDERT"),
                                          QStringLiteral("VERTRAGSDATEN.DATUM_GEAENDERT")};
    const bool betriebskosten = (a.art == Abweichung::Neu && a.tabelle == QLatin1String("BWK"))
                                || (a.spalte == QLatin1String("ID_BWK") && a.vorher.isNull());
    return betriebskosten || stempel.contains(a.Ort()) || Sperrvermerk(a);
}

} // namespace qz::test
