#pragma once

#include "documents/tauschobjekt.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qz::documents {

// The form letters of the office to the parties of a sale and to the
// authorities: cover letter, questionnaire, equipment table of the building
// type, extract of the building code, and the notaries' declaration of
// waiver of the right of pre-emption. This class holds their tables and
// computes the pairs of one letter; the run that assembles them in the word
// processor is Formbrieferzeugung.
class Formbriefe
{
public:
    // Marks of a default that names no file.
    static inline const QString kNochZuErmitteln = QStringLiteral("WIRD NOCH ERMITTELT");
    static inline const QString kFehltNoch = QStringLiteral("FEHLT_NOCH");
    // The equipment table of a contract whose building type or usage group is empty.
    static inline const QString kArtLeer = QStringLiteral("Gebaeude_art oder Nutzungs_gruppe leer");
    static inline const QString kAuszug = QStringLiteral("Auszug aus dem Baugesetzbuch.rtf");
    static inline const QString kWordvorlage = QStringLiteral("quendra.dot");
    // The two NHK 2010 equipment tables the dialog offers in its list.
    static inline const QString kNHK2010EFH = QStringLiteral("ASSTab_NHK 2010 EFH.rtf");
    static inline const QString kNHK2010MFH = QStringLiteral("ASSTab_NHK 2010 MFH.rtf");

    // One action of the main window's menu "Formbriefe/Erhebungsbögen".
    struct Aktion {
        const char *Name;
        const char *Anschreiben;
        const char *Fragebogen; // "" none
        const char *Ausstattung; // "" none
        // The kind of authority the letter goes to (0: the first buyer).
        int Behoerde = 0;
        bool Erklaerung = false; // the notaries' declaration
        // The equipment table follows each contract's building.
        bool Tabelle_je_Vertrag = false;
    };
    static const QList<Aktion> &Aktionen();
    // The action of that name; null when the name is none of them.
    static const Aktion *Aktion_Von(const QString &name);
    // Whether the action offers the equipment table, the extract.
    static bool Mit_Ausstattung(const Aktion &a);
    static bool Mit_Auszug(const Aktion &a) { return a.Behoerde == 0 && !a.Erklaerung; }
    // The name a run of the action proposes for its document (without
    // folder, user and extension): the kind of letter and its addressee.
    static QString Dokumentname(const Aktion &a);
    // The path itself when no file has it, else the first of "name (2).ext",
    // "name (3).ext", ... that none has.
    static QString Freier_Pfad(const QString &pfad);

    // The equipment table of a building: by the basis table of its NHK
    // (0 NHK 2000 classes, 1 NHK 95, 3 NHK 2010), its building type (art)
    // and class (klasse); vorgabe when no line names them.
    static QString Ausstattungstabelle(int basis, const QString &art, const QString &klasse, const QString &vorgabe);
    // The class and type a condominium's basis table stands for.
    static std::pair<QString, QString> Klasse_und_Art_Teileigentum(int basistabelle);

    // Every template a letter may name (file names in the template folder):
    // the actions' letters, questionnaires and equipment tables, the
    // questionnaires by kind, the equipment tables by building type, the
    // dialog's two NHK 2010 tables, the extract and the document template.
    // The program ships each of them.
    static QStringList Vorlagen();

    // The questionnaire of a contract by the texts of its sub-market and
    // object kind; vorgabe when neither names one.
    static QString Fragebogen_der_Art(const QString &teilmarkt, const QString &objektart, const QString &vorgabe);

    // --- the values of a letter -----------------------------------------------------
    struct Partei {
        QString Anrede, Titel, Vorname, Nachname, Firma, Firma2, Firma3;
        QString Strasse, Hausnummer, Postleitzahl, Ortsname, Nation;
    };
    struct Flurstueck {
        QString Gemarkung, Flur, Nummer;
    };
    // What a letter reads of one contract.
    struct Vertrag {
        int ID = -1;
        int Art = 0;
        QString Reg_Nr, Reg_Jahr, Vertragsdatum, Fragebogen_Datum;
        QString Gr_Strasse, Gr_Hausnummer, Gr_Postleitzahl, Gr_Ortsname;
        QString Urkundennr, Notar_Amtsgericht;
        QString Teilmarkt_Text, Objektart_Text;
        std::optional<Partei> Kaeufer, Verkaeufer, Sonstiger; // the first of each kind
        QString Baujahr, Gebaeudebezeichnung; // of the main building
        QList<Flurstueck> Groesste; // at most four, the largest first
        Flurstueck Haupt;
        QString GAA_Bezeichnung;
        // the equipment table: the basis table of the building's NHK (-1
        // without a building), its class and type
        int NHK_Basis = -1;
        QString Gebaeudeklasse, Gebaeudeart;
    };

    // The letterhead and the clerk, computed once per run.
    struct Briefkopf {
        QString Name_GAA; // RTF: each line followed by "\par "
        QString Anschrift_Tel; // RTF
        QString EMail; // RTF
        QString Telefon, Telefax, EMail_Adresse, Internet;
        QString Absender; // the sender line of window envelopes
        QString Bearbeiter;
        QString Datumsformat = QStringLiteral("dd.MM.yyyy");
    };
    struct Briefkopfeinstellungen {
        std::array<QString, 10> Name_GAA;
        QString Strasse, Wohnort;
        QString Bez_Telefon = QStringLiteral("Telefon:"), Telefon;
        QString Bez_Telefax = QStringLiteral("Telefax:"), Telefax;
        QString Bez_eMail = QStringLiteral("eMail:"), eMail;
        QString Bez_Internet = QStringLiteral("Internet:"), Internet;
        bool Gedruckter_Briefkopf = false;
        QString Absender_Kuvertfenster;
    };
    static Briefkopf Briefkopf_Von(const Briefkopfeinstellungen &e, const QString &bearbeiter,
                                   const QString &datumsformat);
    // A date format of the settings ("dd.mm.yyyy") as Qt writes it.
    static QString Qt_Datumsformat(const QString &format);

    // The 45 pairs "@F1@" .. "@F45@" of the letters; the slots 17 to 19
    // carry the letterhead placeholders. Every value starts as "##".
    static constexpr int kAnzahl = 45;
    class Paare
    {
    public:
        Paare();
        void Text(int n, const QString &wert) { m_werte[n] = TauschObjekt::Text(m_werte[n].Platzhalter, wert); }
        void RTF(int n, const QString &wert) { m_werte[n] = TauschObjekt::RTF(m_werte[n].Platzhalter, wert); }
        void Leeren();
        const TauschObjekt &operator[](int n) const { return m_werte[n]; }
        // The pairs in their order (the questionnaire's slot 4 carries "@NAME_GAA@").
        Tauschliste Liste(bool fragebogen = false) const;

    private:
        std::array<TauschObjekt, kAnzahl + 1> m_werte;
    };

    // The letter of a contract to its first buyer, or with a given authority
    // address (RTF lines) to the authority.
    static void Brief(Paare &p, const Vertrag &v, const Briefkopf &k, const QDate &heute,
                      const std::optional<QString> &behoerde);
    static void Fragebogen(Paare &p, const Vertrag &v, const Briefkopf &k);
    static void Leerer_Brief(Paare &p, const Briefkopf &k);
    static void Leerer_Fragebogen(Paare &p, const Briefkopf &k);
    // The 16 pairs of the declaration of waiver.
    static Tauschliste Erklaerung(const Vertrag *v, const Briefkopf &k, const QDate &heute);

    // The address of an authority as RTF lines (each part escaped).
    struct Behoerde {
        QString Name1, Name2, Name3, Strasse, Hausnummer, Postleitzahl, Ort;
    };
    static QString Anschrift(const Behoerde &b);

    // The firm's lines of a party joined by "\line " (each escaped).
    static QString Firmenzeilen(const Partei &p);
    static QString Anrede_Brief(const Partei &p);
};

} // namespace qz::documents
