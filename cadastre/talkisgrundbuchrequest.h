/*
 * Joins the request sent to the cadastre client with the description of its input dialog, so that
 * one object both collects the land-register sheets and carries them to the file builder.
 */
#pragma once

#include "cadastre/ialkisdialogconfig.h"
#include "cadastre/talkisrequest.h"
#include "cadastre/tgrundbuchlist.h"

#include <memory>

class TAlkisEinstellungen;

// The search for land-register sheets (kind 2).
class TAlkisGrundbuchRequest : public TAlkisRequest, public IAlkisDialogConfig
{
public:
    // settings: the current variant's (null: all off)
    explicit TAlkisGrundbuchRequest(const TAlkisEinstellungen *Einstellungen);

    // Null before the first Erzeuge_Anfrageliste, which the file builder treats like an empty
    // list. The request keeps ownership.
    const TGrundbuchList *Grundbuchliste() const override { return Anfrageliste.get(); }

    QStringList Get_Spaltentitel() const override;
    QStringList Get_Eingabefelder() const override;
    bool Pruefe_Eingaben(qz::data::DataSet &Eingaben, QString &Meldung) const override;
    QString Get_Hinweis() const override { return {}; }
    QString Get_Bezeichnung() const override { return QStringLiteral("Grundbücher"); }
    QString Get_Eintragsbezeichnung() const override { return QStringLiteral("Grundbucheinträge"); }
    void Erzeuge_Anfrageliste(qz::data::DataSet &Eingaben) override;

    std::unique_ptr<TGrundbuchList> Anfrageliste;

private:
    // Copied at construction, so the settings object need not outlive the request.
    bool m_leerzeichenAnhaengen;
};
