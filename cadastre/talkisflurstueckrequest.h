/*
 * Joins the request sent to the cadastre client with the description of its input dialog, so that
 * one object both collects the parcels and carries them to the file builder.
 */
#pragma once

#include "cadastre/ialkisdialogconfig.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/tflurstueck.h"

#include <memory>

class TAlkisEinstellungen;

// The search for parcels (kind 1).
class TAlkisFlurstueckRequest : public TAlkisRequest, public IAlkisDialogConfig
{
public:
    // settings: the current variant's (null: all off)
    explicit TAlkisFlurstueckRequest(const TAlkisEinstellungen *Einstellungen);

    // Null until Erzeuge_Anfrageliste has run. The list stays owned by the request, and the next
    // run frees it.
    const TFlurstueckList *Flurstueckliste() const override { return Anfrageliste.get(); }

    QStringList Get_Spaltentitel() const override;
    QStringList Get_Eingabefelder() const override;
    bool Pruefe_Eingaben(qz::data::DataSet &Eingaben, QString &Meldung) const override;
    QString Get_Hinweis() const override { return {}; }
    QString Get_Bezeichnung() const override { return QStringLiteral("Flurstücke"); }
    QString Get_Eintragsbezeichnung() const override { return QStringLiteral("Flurstückseinträge"); }
    void Erzeuge_Anfrageliste(qz::data::DataSet &Eingaben) override;

    std::unique_ptr<TFlurstueckList> Anfrageliste;

private:
    // Taken from the settings at construction; later changes of the settings do not reach this
    // request.
    bool m_mitFolge;
};
