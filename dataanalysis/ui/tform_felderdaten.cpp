/*
 * Shows the seller and buyer type of the current contract and lets the user edit the free type of
 * each. The controls are bound to the contract query owned by the services, so edits go to its
 * record and not to values held by the dialog. For that reason Zeigen has the old free types
 * remembered before the dialog runs, and done either posts the record or puts them back. The
 * lookup list of types comes from a separate query in its own transaction.
 */
#include "dataanalysis/ui/tform_felderdaten.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// The two columns of a party: its type, its free type, the caption, and
// the field name of the free type in the field rights.
struct FdSeite {
    const char *typ;
    const char *erg;
    const char *text;
};
// Seller first, buyer second. The arrays of controls and of remembered values further down use the
// same index, so their order must follow this one.
const FdSeite kFdSeiten[] = {
    {"VERKAEUFER_TYP", "VERKAEUFER_TYP_ERG", "Verkäufer Typ:"},
    {"KAEUFER_TYP", "KAEUFER_TYP_ERG", "Käufer    Typ:"},
};

} // namespace

// Builds both sides in one loop over kFdSeiten and opens the type list at the end.
TForm_Felderdaten::TForm_Felderdaten(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Felderdaten"));
    setWindowTitle(QStringLiteral("Käufer / Verkäufer Typ"));
    qz::fb::Database *db = &Dienste.Datenbank.Hauptdatenbank();
    qz::data::DataSource *vertrag = &Dienste.Vertrag.Quelle(qz::Vertragsmenge::Vertragsdaten);
    m_transaktion = std::make_unique<qz::fb::Transaction>(db);
    m_transaktion->setOptions(qz::fb::TransactionOptions::lists());
    // The transaction serves the lookup query alone, which just reads, so there is nothing to
    // commit when it ends.
    m_transaktion->setDefaultAction(qz::fb::TransactionAction::Rollback);
    m_typen = std::make_unique<qz::data::Query>(db, m_transaktion.get());
    m_typen->sql().setText(QStringLiteral("select * from N_KAEUFER_TYP order by SORT_ORDER"));
    auto *typen = new qz::data::DataSource(m_typen.get(), this);

    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    // Pointers to the members, so that the loop can store each new control in the right one.
    TQZ_DBLookupComboBox **typfelder[] = {&DBLookupComboBox_Verkaeufer, &DBLookupComboBox_Kaeufer};
    TQZIBComboEdit **ergfelder[] = {&ComboEdit_Verkaeufer_Erg, &ComboEdit_Kaeufer_Erg};
    for (int i = 0; i < 2; ++i) {
        const FdSeite &s = kFdSeiten[i];
        auto *typ = new TQZ_DBLookupComboBox(flaeche);
        typ->setObjectName(QStringLiteral("DBLookupComboBox_") + QString::fromLatin1(s.typ));
        // Two sources meet in this control: the list comes from the type query, while the key is
        // read from the contract column. The ID is matched and BEZ is shown.
        typ->SetListSource(typen);
        typ->SetKeyField(QStringLiteral("ID"));
        typ->SetListField(QStringLiteral("BEZ"));
        typ->SetDataSource(vertrag);
        typ->SetDataField(QString::fromLatin1(s.typ));
        // The type is shown for orientation; editing in this dialog is limited to the free type
        // below it.
        typ->SetReadOnly(true);
        typ->setEnabled(false);
        auto *erg = new TQZIBComboEdit(flaeche);
        erg->setObjectName(QStringLiteral("ComboEdit_") + QString::fromLatin1(s.erg));
        erg->SetDataSource(vertrag);
        erg->SetIB_Database(db);
        erg->SetDataField(QString::fromLatin1(s.erg));
        // Both sides draw their suggestions from the same table.
        erg->SetIB_TableName(QStringLiteral("N_VKAEUFERTYP_ERG"));
        erg->DatafieldListe = QStringLiteral("BEZ");
        erg->DatafieldSort = QStringLiteral("SORT_ORDER");
        erg->SetDropDownCount(8);
        erg->DropDownWidth = 200;
        form->addRow(QString::fromUtf8(s.text), typ);
        form->addRow(QString(), erg);
        *typfelder[i] = typ;
        *ergfelder[i] = erg;
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    setProperty("HelpContext", 0);
    resize(360, 190);
    // Without a connection the dialog can still be built, but the type query stays closed.
    if (db && db->isConnected())
        m_typen->open();
}

TForm_Felderdaten::~TForm_Felderdaten() = default;

// A contract query that is not active counts as read-only too, which keeps done from touching
// fields that are not there.
bool TForm_Felderdaten::Nur_Lesen() const
{
    return m_dienste.Vertrag.Get_Read_Only() || !m_dienste.Vertrag.Vertragsdaten().isActive();
}

// Has to run before the user can type, as done writes these texts back on cancel. Without an
// active query the members keep what they had.
void TForm_Felderdaten::Werte_Merken()
{
    qz::data::Query &v = m_dienste.Vertrag.Vertragsdaten();
    if (!v.isActive())
        return;
    Verkaeufer_Typ_Erg_Alt = v.fieldByName(QStringLiteral("VERKAEUFER_TYP_ERG")).asString();
    Kaeufer_Typ_Erg_Alt = v.fieldByName(QStringLiteral("KAEUFER_TYP_ERG")).asString();
}

// Looks up the ID under which each free type is listed as a field and gives it to the control for
// the extended rights.
void TForm_Felderdaten::Erweiterte_Rechte_Initialisieren()
{
    TForm_StdDlg::Erweiterte_Rechte_Initialisieren();
    if (!m_dienste.Datenbank.Hauptdatenbank().isConnected())
        return;
    TQZIBComboEdit *ergfelder[] = {ComboEdit_Verkaeufer_Erg, ComboEdit_Kaeufer_Erg};
    std::unique_ptr<qz::data::Query> q = m_dienste.Datenbank.Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT ID FROM N_FELDAUSWAHL_FELD WHERE FELDNAME =:FELDNAME"));
    for (int i = 0; i < 2; ++i) {
        // One query serves both names: the parameter is set before each open, and the close at the
        // end of the pass frees it for the next.
        q->paramByName(QStringLiteral("FELDNAME")).setAsString(QString::fromLatin1(kFdSeiten[i].erg));
        q->open();
        // A name that is not listed leaves the control's QZIDErweiterteRechte as it was.
        if (!q->isEmpty())
            ergfelder[i]->QZIDErweiterteRechte = q->fieldByName(QStringLiteral("ID")).asInteger();
        q->close();
    }
}

// In read-only mode it goes straight to the base class, without a post or a restore.
void TForm_Felderdaten::done(int r)
{
    if (!Nur_Lesen()) {
        qz::data::Query &v = m_dienste.Vertrag.Vertragsdaten();
        if (r == QDialog::Accepted) {
            // a refused post is shown and the dialog stays open
            bool gepostet = false;
            Fehler_Anzeigen([&] {
                Post_DataSet(v);
                gepostet = true;
            });
            if (!gepostet)
                return;
        } else if (v.isEditing()) {
            // Restores just the two free types and does not cancel the record, so other unsaved
            // changes to the contract survive and it stays in edit mode. Without a running edit
            // there is nothing to put back.
            const QString alt[] = {Verkaeufer_Typ_Erg_Alt, Kaeufer_Typ_Erg_Alt};
            for (int i = 0; i < 2; ++i) {
                // The remembered value is text, in which null and empty look the same. A blank one
                // is therefore written back as null instead of an empty string.
                qz::data::Field &f = v.fieldByName(QString::fromLatin1(kFdSeiten[i].erg));
                if (alt[i].trimmed().isEmpty())
                    f.clear();
                else
                    f.setAsString(alt[i]);
            }
        }
    }
    TForm_StdDlg::done(r);
}

// Runs the dialog modally from start to finish; the caller gets no result, as the outcome is in
// the contract record.
void TForm_Felderdaten::Zeigen(qz::Dienste &Dienste, QWidget *Besitzer, int Hilfekontext)
{
    TForm_Felderdaten d(Dienste, Besitzer);
    // A context of 0 keeps the value set by the constructor.
    if (Hilfekontext)
        d.setProperty("HelpContext", Hilfekontext);
    const bool nurLesen = d.Nur_Lesen();
    d.ComboEdit_Verkaeufer_Erg->SetReadOnly(nurLesen);
    d.ComboEdit_Kaeufer_Erg->SetReadOnly(nurLesen);
    // Must come before exec, otherwise a cancel would write back empty texts.
    d.Werte_Merken();
    d.exec();
}
