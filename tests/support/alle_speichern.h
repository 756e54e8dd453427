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

// Opens every contract in the entry window for editing, as the main window
// makes the window (its pages fill in what they derive when a contract is
// shown), and closes it with its save, the question answered yes; the
// number of contracts saved.
inline int Alle_Vertraege_Im_Fenster_Speichern(const mainf::TMainF_Anbindung &anbindung, RecordingDialogs &dialogs,
                                               const Tabellenstand &stand)
{
    int gespeichert = 0;
    for (const auto &zeile : stand.tabellen.at(QStringLiteral("VERTRAGSDATEN")).zeilen) {
        const int id = zeile.first.toInt();
        auto *fenster = dynamic_cast<TForm_erfunb *>(anbindung.Erfassung(true));
        EXPECT_NE(fenster, nullptr);
        if (!fenster)
            break;
        fenster->Vertrag_Bearbeiten(id);
        dialogs.answers = {ModalResult::Yes};
        fenster->Button_CloseClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++gespeichert;
    }
    dialogs.answers.clear();
    return gespeichert;
}

// What an unchanged save may change.
inline bool Speichern_Darf(const Abweichung &a)
{
    static const QSet<QString> stempel = {
        QStringLiteral("VERTRAGSDATEN.USER_GEAENDERT"), QStringLiteral("VERTRAGSDATEN.DATUM_GEAENDERT"),
        QStringLiteral("VERTRAG_USER.USER_GESPERRT"), QStringLiteral("VERTRAG_USER (neu)")};
    const bool betriebskosten = (a.art == Abweichung::Neu && a.tabelle == QLatin1String("BWK"))
                                || (a.spalte == QLatin1String("ID_BWK") && a.vorher.isNull());
    return betriebskosten || stempel.contains(a.Ort());
}

} // namespace qz::test
