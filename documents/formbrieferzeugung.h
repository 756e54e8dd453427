#pragma once

#include "documents/formbriefe.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qz::documents {

class TTexterzeugung;
class TUtilsWord;

// One run of the form letters: each filled template is written to a
// temporary RTF file of the temporary folder and inserted into one document
// of the word processor, which is saved under the target file.
class Formbrieferzeugung
{
public:
    // Where the contracts come from: none (blank forms), the contract of the
    // entry window, every chosen hit of the result list.
    enum class Quelle { Leer = 1, Vertrag = 2, Suchergebnis = 3 };

    // What the clerk chose: the parts and their templates (full paths).
    struct Auswahl {
        bool Anschreiben = false, Fragebogen = false, Ausstattung = false, Auszug = false;
        QString Anschreiben_Datei, Fragebogen_Datei, Ausstattung_Datei, Auszug_Datei;
        // the questionnaire was chosen in its list: no choice per contract
        bool Fragebogen_Gewaehlt = false;
        bool Schrift_Anwenden = false;
    };

    struct Schrift {
        QString Art;
        int Grad = 10;
        int Schnitt = 0;
    };

    struct Quellen {
        // Calls the step for each contract in turn (stops when it returns
        // false); false when there was no contract (after its message).
        std::function<bool(const std::function<bool(const Formbriefe::Vertrag &)> &schritt)> Vertraege;
        // The address of the authority of a kind for a contract (RTF lines);
        // empty when none is known.
        std::function<QString(const Formbriefe::Vertrag &v, int art)> Behoerde;
        // The session with the word processor (default: the program's).
        std::function<std::unique_ptr<TUtilsWord>()> Word;
        // The step shown to the clerk.
        std::function<void(const QString &text)> Fortschritt;
        // Asked once per contract without building type: true to be asked again.
        std::function<bool(const QString &frage)> Weiter_Fragen;
        // Stamps the questionnaire's dispatch in the contracts whose letters
        // the saved document holds; not called when nothing was saved.
        std::function<void(const QList<Formbriefe::Vertrag> &geschrieben)> Vermerken;
        // A font of the settings by its section ("Standardtext", "Überschrift 1" ...).
        std::function<Schrift(const QString &abschnitt)> Schriftart;
        QDate Heute = QDate::currentDate();
    };

    Formbrieferzeugung(TTexterzeugung &t, const Formbriefe::Aktion &aktion, const Formbriefe::Briefkopf &kopf);

    // The letters, questionnaires, tables and extracts; the path saved, empty
    // when nothing was saved (failure, or no contract).
    QString Erzeuge_Gesamtes_Dokument(Quelle quelle, const Auswahl &w, const Quellen &q, const QString &ziel);
    // The notaries' declaration of waiver.
    QString Erzeuge_Vorkaufverzichtserklaerung(Quelle quelle, const QString &vorlage, const Quellen &q,
                                               const QString &ziel);

    // The file of that name in the folder, also when its case differs.
    static QString Datei_im_Ordner(const QString &ordner, const QString &name);
    // The names of the shipped templates of the form letters.
    static QStringList Mitgelieferte();

    // Whether every template named is a file; otherwise one message names
    // the missing ones (empty names are no template).
    static bool Vorlagen_Vorhanden(const QStringList &vorlagen);

private:
    struct Lauf;
    // The templates of one contract's parts (full paths; empty: none).
    struct Teile {
        QString Anschreiben, Fragebogen, Tabelle, Auszug;
    };
    // The parts of a contract; tabelle carries the equipment table to the
    // next contract, fragen whether the clerk still wants the question.
    Teile Teile_des_Vertrags(const Formbriefe::Vertrag &v, const Auswahl &w, const Quellen &q, QString &tabelle,
                             bool &fragen);
    TTexterzeugung &m_t;
    const Formbriefe::Aktion &m_aktion;
    Formbriefe::Briefkopf m_kopf;
};

} // namespace qz::documents
