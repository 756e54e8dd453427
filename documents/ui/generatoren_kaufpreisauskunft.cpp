/*
 * Runs the purchase price documents by object type, singly or combined into one file. A fixed
 * table joins each type with its criteria form and writer, and registration turns its rows into
 * generators for the dialog and for the combined run. The combined run clears old single
 * documents, calls the generators by type and merges the results. A shared attachment step is
 * placed into the text generation beforehand and draws on either the stored objects or an archive
 * database.
 */
#include "documents/ui/generatoren_kaufpreisauskunft.h"

#include "core/tdm_datenbanken.h"
#include "documents/einzeldokumente.h"
#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_bebaut.h"
#include "documents/kaufpreisauskunft_land.h"
#include "documents/selektionskriterien.h"
#include "documents/ui/generatorhilfen.h"
#include "documents/ui/suchkriterien.h"
#include "documents/vertragsanlagen.h"
#include "lookup/tdm_text.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/odbc/odbcverbindung.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace qz::documents {

// own names: this file is compiled together with its neighbours
namespace gkp {

using Quellen = Kaufpreisauskunft_Land::Quellen;
using Erzeuger = std::function<QString(TTexterzeugung &, const Quellen &, bool einzeldokumente, const QString &)>;

// Gives an empty text at the end of the data and for a field the query does not have.
QString feldtext(data::DataSet &q, const QString &feld)
{
    const data::Field *f = q.eof() ? nullptr : q.findField(feld);
    return f ? f->displayText() : QString();
}

// The stated criteria of the search as RTF.
QString suchkriterien_rtf()
{
    QStringList bez, krit;
    Suchkriterien_Lesen(bez, krit);
    return Selektionskriterien::Ausgabe_der_Selektionskriterien(bez, krit);
}

// The attachment step over the hit list, the stored objects and the
// archive.
void anlagen(TTexterzeugung &t, TDM_Datenbanken &dm, const Archivangaben &k, TUtilsWord &word, int flag)
{
    Vertragsanlagen::Quellen q;
    q.Treffer = Ausgabeliste(&dm);
    q.Pfad_Temp = t.Pfad_Temp;
    // Looks the contract up by id with a query of its own, so the position of the hit list is not
    // touched. False means that the contract no longer exists; the three texts are then left as
    // they were.
    q.Vertrag = [&dm](int id, QString &reg, QString &strasse, QString &hausnummer) {
        std::unique_ptr<data::Query> v = dm.Create_SQLQuery();
        v->sql().setText(
            QStringLiteral("SELECT REG_NR_STR, REG_JAHR, GR_STRASSE, GR_HAUSNUMMER FROM VERTRAGSDATEN WHERE ID=:ID"));
        v->paramByName(QStringLiteral("ID")).setValue(id);
        v->open();
        v->first();
        if (v->eof())
            return false;
        reg = feldtext(*v, QStringLiteral("REG_NR_STR")) + QLatin1Char('/') + feldtext(*v, QStringLiteral("REG_JAHR"));
        strasse = feldtext(*v, QStringLiteral("GR_STRASSE"));
        hausnummer = feldtext(*v, QStringLiteral("GR_HAUSNUMMER"));
        return true;
    };
    // Declared out here because the archive callback holds a plain pointer to it; it has to live
    // until the attachments are written at the end of the method.
    std::unique_ptr<TDM_Text> archivtext;
    // The archive is used only if both its base path and its database are given. If one is
    // missing, the objects stored with the contract are the source.
    if (k.Basispfad.isEmpty() || k.DB.isEmpty()) {
        q.Gespeicherte = [&dm](int id) {
            QList<Vertragsanlagen::Objekt> l;
            std::unique_ptr<data::Query> o = dm.Create_SQLQuery();
            o->sql().setText(QStringLiteral("SELECT PFAD, TYP, BEZ, EXTERN, OBJEKT FROM ZUS_OBJEKTE WHERE "
                                            "ID_VERTRAGSDATEN=:ID ORDER BY ID"));
            o->paramByName(QStringLiteral("ID")).setValue(id);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            o->open();
            for (o->first(); !o->eof(); o->next())
                l << Vertragsanlagen::Objekt {o->fieldByName(QStringLiteral("PFAD")).asString(),
                                              o->fieldByName(QStringLiteral("TYP")).asString(),
                                              o->fieldByName(QStringLiteral("EXTERN")).asInteger() == 1,
                                              o->fieldByName(QStringLiteral("OBJEKT")).asBytes()};
            QApplication::restoreOverrideCursor();
            return l;
        };
    } else {
        archivtext = std::make_unique<TDM_Text>(&dm);
        archivtext->THP_DB = k.DB;
        archivtext->THP_Servername = k.Servername;
        q.Archivordner = QDir::fromNativeSeparators(k.Basispfad);
        // If the connection fails, the archive callback stays unset, and the stored objects are
        // not used in its place.
        if (archivtext->Verbinde_THP()) {
            TDM_Text *a = archivtext.get();
            q.Archiv = [a](const QString &strasse, const QString &nummer, const QString &zusatz) {
                QString sql = QStringLiteral(
                    "SELECT Kategoriebezeichnung.Name AS Kategorie, Dateien.Datei\n"
                    "FROM ((Kategoriebezeichnung INNER JOIN Kategorien ON Kategoriebezeichnung.Index = "
                    "Kategorien.IndexKategorie) INNER JOIN (Hausnummern INNER JOIN (Strassen INNER JOIN (Lage "
                    "INNER JOIN Dokumente\n ON Lage.Index = Dokumente.IndexLage) ON Strassen.Index = "
                    "Lage.IndexStrasse) ON Hausnummern.Index = Lage.IndexHausnummer) ON Kategorien.Index = "
                    "Dokumente.IndexKategorie)\n INNER JOIN (Dateien INNER JOIN Dokument_hat_Datei ON Dateien.Index "
                    "= Dokument_hat_Datei.IndexDatei) ON Dokumente.Index = Dokument_hat_Datei.IndexDokument\n"
                    "WHERE Strassen.Name=? AND Hausnummern.Nummer=?");
                // The markers are filled by position, so the order must be street, number and then
                // the suffix. Number 12 with suffix "a" adds the third condition and the third
                // value together; without a suffix neither is added, and entries of number 12 with
                // any suffix match.
                QVariantList parameter {strasse, nummer};
                if (!zusatz.isEmpty()) {
                    sql += QStringLiteral(" AND Hausnummern.Nummerzusatz=?");
                    parameter << zusatz;
                }
                QStringList dateien;
                try {
                    // Column 0 is the category and column 1 the file; only the file is wanted. A
                    // query that throws leaves the list empty, so the house simply has no files.
                    for (const QVariantList &zeile : a->ADOConnectionTHP().Abfrage(sql, parameter))
                        dateien << zeile.value(1).toString();
                } catch (const std::exception &) { }
                return dateien;
            };
        }
    }
    Vertragsanlagen::Anlagen_Ausgeben(word, flag, t.Fotomodus, q);
}

// The sources of a generator run; the criteria form by its class name
// (none: the generator runs only in the combined free selection).
void starte(TForm_Texterzeugung_RTF &f, const Generatorquellen &quellen, const char *formular, bool einzeldokumente,
            const Erzeuger &erzeuger)
{
    TDM_Datenbanken *dm = quellen.Zentrale();
    data::DataSet *treffer = Ausgabeliste(dm);
    if (!treffer)
        return;
    TTexterzeugung &t = f.Texterzeugung;
    TDM_Text text(dm);
    // The inputs point to the hit list and the contract reader of this call and are valid only
    // while the writer runs.
    Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    q.Bez = Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
    q.NHK_Wert = &NHK_Wert;
    q.Kriterium = Kriterien_Von(Kriterienformular(formular));
    q.Selektionskriterien = &suchkriterien_rtf;
    q.Logische_Operatoren = &Selektionskriterien::Ausgabe_der_Logischen_Operatoren;
    q.Benutzer = dm->Benutzer_Name;
    q.Fortschritt = Fortschritt(f);
    Anlagen_Einrichten(t, quellen);
    Wartecursor zeiger;
    erzeuger(t, q, einzeldokumente, Dialogpfad(f));
}

// The documents by object type: generator name, criteria form, writer.
struct Auskunft {
    int Objektart;
    // Null for a type that has no generator name of its own; it still takes part in the combined
    // free selection.
    const char *Generator;
    const char *Formular;
    Erzeuger Schreiben;
};

// The list is static because the registered generators keep references to its rows.
const QList<Auskunft> &auskuenfte()
{
    using B = Kaufpreisauskunft_Bebaut;
    using L = Kaufpreisauskunft_Land;
    // Types 5 and 6 have the same writer, which gets the type as an extra argument; this wraps it
    // into the common signature.
    auto wohnung = [](int art) -> Erzeuger {
        return [art](TTexterzeugung &t, const Quellen &q, bool e, const QString &p) {
            return B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, e, art, p);
        };
    };
    // The order matters: registration takes the row of type 6 by its index 5, so new rows belong
    // at the end.
    static const QList<Auskunft> a = {
        {1, "Erzeuge_RTF_Dokument_UBBL", "TForm_Suchen_UnbebautesBaureifesLand", &L::Erzeuge_RTF_Dokument_UBBL},
        {2, "Erzeuge_RTF_Dokument_Beb_Grdst", "TForm_Kaufpreisauskunft_BebGrdst", &B::Erzeuge_RTF_Dokument_Beb_Grdst},
        {3, "Erzeuge_RTF_Dokument_WBL", "TForm_Kaufpreisauskunft_Werd_Baul", &L::Erzeuge_RTF_Dokument_WBL},
        {4, "Erzeuge_RTF_Dokument_FlLandForst", "TForm_Kaufpreisauskunft_FlLandForst",
         &L::Erzeuge_RTF_Dokument_FlLandForst},
        {5, "Erzeuge_RTF_Dokument_Wohnungseigentum", "TForm_Kaufpreisauskunft_WTE", wohnung(5)},
        {6, nullptr, "TForm_Kaufpreisauskunft_WTE", wohnung(6)},
    };
    return a;
}

// The combined free selection: every object type's single document, then
// the merge into the file of the dialog.
void freie_selektion_einzeldokumente(TForm_Texterzeugung_RTF &f, const Generatorquellen &quellen)
{
    TDM_Datenbanken *dm = quellen.Zentrale();
    if (!dm)
        return;
    TTexterzeugung &t = f.Texterzeugung;
    // Earlier single documents of this user are removed first, so that the merge does not pick up
    // leftovers of a previous run.
    Einzeldokumente::fr_Sel_Einzeldokumente_loeschen(t, dm->Benutzer_Name);
    Anlagen_Einrichten(t, quellen);
    for (const int art : {1, 2, 5, 6, 4, 3, 7, 8, 9, 10, 13, 14}) {
        // Cancelling is noticed between two documents. The run then ends without the merge, and
        // the dialog's file is not written from a part of the types.
        if (t.Abbruch)
            return;
        // A type nobody has registered is passed over. The table is also filled by other modules,
        // for instance with types 7 to 10, 13 and 14.
        const auto g = Einzeldokument_Generatoren().find(art);
        if (g != Einzeldokument_Generatoren().end() && g->second)
            g->second(f);
    }
    if (t.Abbruch)
        return;
    Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(t, dm->Benutzer_Name,
                                                           QDir::fromNativeSeparators(f.Ed_DateiPfadName->text()),
                                                           f.CB_Fotos->isChecked(), t.Anlagen);
}

} // namespace gkp

std::map<int, TForm_Texterzeugung_RTF::Generator> &Einzeldokument_Generatoren()
{
    // Created at the first call, so registration works in any order of the modules.
    static std::map<int, TForm_Texterzeugung_RTF::Generator> g;
    return g;
}

void Anlagen_Einrichten(TTexterzeugung &t, const Generatorquellen &Quellen)
{
    TDM_Datenbanken *dm = Quellen.Zentrale();
    if (!dm)
        return;
    // The archive data are read once here and copied into the callback; a change made later takes
    // effect with the next setup. Without a source for them they are empty, which selects the
    // stored objects.
    const Archivangaben archiv = Quellen.Archiv ? Quellen.Archiv() : Archivangaben {};
    // The callback is stored inside the object it refers to, so the text generation must not be
    // copied or moved and then used through the copy's callback.
    t.Anlagen = [&t, dm, archiv](TUtilsWord &word, int flag) { gkp::anlagen(t, *dm, archiv, word, flag); };
}

void Registriere_Kaufpreisauskunft(const Generatorquellen &Quellen)
{
    using namespace gkp;
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    for (const Auskunft &a : auskuenfte()) {
        // The combined run always gets the single-document flag true, the generator of the dialog
        // below always false; otherwise both take the same way.
        Einzeldokument_Generatoren()[a.Objektart] = [&a, Quellen](TForm_Texterzeugung_RTF &f) {
            starte(f, Quellen, a.Formular, true, a.Schreiben);
        };
        if (a.Generator)
            g[QString::fromLatin1(a.Generator)] = [&a, Quellen](TForm_Texterzeugung_RTF &f) {
                // residential property and part ownership share one generator
                const Auskunft &art = f.Texterzeugung.Suchart == 6 ? auskuenfte().at(5) : a;
                // For search kind 6 the form and writer come from the row of type 6, although the
                // generator is registered under the row of type 5.
                starte(f, Quellen, art.Formular, false, art.Schreiben);
            };
    }
    g[QStringLiteral("Freie_Selektion_Einzeldokumente")] = [Quellen](TForm_Texterzeugung_RTF &f) {
        freie_selektion_einzeldokumente(f, Quellen);
    };
}

} // namespace qz::documents
