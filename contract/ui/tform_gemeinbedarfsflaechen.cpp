/*
 * Edits the public-use fields of the open contract directly in the contract dataset, through
 * lookup boxes fed by two lists. FormShow opens the lists, puts the contract row into edit mode if
 * that is allowed and then adapts the form to the row. The kind in GEMEINBEDARF_FELD_1 decides
 * which use boxes are visible and which field the second box writes. done finishes the row first
 * and closes the lists only when that succeeded.
 */
#include "contract/ui/tform_gemeinbedarfsflaechen.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

TForm_Gemeinbedarfsflaechen::TForm_Gemeinbedarfsflaechen(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Gemeinbedarfsflaechen"));
    setWindowTitle(QStringLiteral("Gemeinbedarfsflächen"));
    qz::fb::Database *db = &m_dienste.Datenbank.Hauptdatenbank();
    // Both list queries run in this one transaction, apart from the contract data. They only
    // select, so a rollback as the default action loses nothing.
    m_transaktion = std::make_unique<qz::fb::Transaction>(db);
    m_transaktion->setOptions(qz::fb::TransactionOptions::lists());
    m_transaktion->setDefaultAction(qz::fb::TransactionAction::Rollback);
    m_arten = std::make_unique<qz::data::Query>(db, m_transaktion.get());
    m_arten->sql().setText(QStringLiteral("select * from N_GEMEINBEDARF_1 order by SORT_ORDER"));
    m_nutzungen = std::make_unique<qz::data::Query>(db, m_transaktion.get());
    m_nutzungen->sql().setText(QStringLiteral("select * from N_GEMEINBEDARF_2 order by SORT_ORDER"));
    m_artenQuelle = new qz::data::DataSource(m_arten.get(), this);
    m_nutzungenQuelle = new qz::data::DataSource(m_nutzungen.get(), this);

    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    // Each box shows BEZ and stores the ID in the contract row. The data field is left to the
    // caller because it differs per box; DBLookupComboBox2 gets its field only in Check_Flaeche.
    auto kombi = [&](const char *name, qz::data::DataSource *liste) {
        auto *c = new TQZ_DBLookupComboBox(flaeche);
        c->setObjectName(QString::fromLatin1(name));
        c->SetListSource(liste);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("BEZ"));
        c->DropDownWidthAuto = true;
        c->SetDataSource(&m_dienste.Vertrag.Quelle(qz::Vertragsmenge::Vertragsdaten));
        return c;
    };
    Label1 = new QLabel(QStringLiteral("Die (Teil-)Fläche ist eine"), flaeche);
    DBLookupComboBox1 = kombi("DBLookupComboBox1", m_artenQuelle);
    DBLookupComboBox1->SetDataField(QStringLiteral("GEMEINBEDARF_FELD_1"));
    Label2 = new QLabel(QStringLiteral("Gemeinbedarfsfläche,"), flaeche);
    Label3 = new QLabel(flaeche);
    Label3->setObjectName(QStringLiteral("Label3"));
    DBLookupComboBox2 = kombi("DBLookupComboBox2", m_nutzungenQuelle);
    Label4 = new QLabel(QStringLiteral("und der zukünftigen Nutzung:"), flaeche);
    DBLookupComboBox3 = kombi("DBLookupComboBox3", m_nutzungenQuelle);
    DBLookupComboBox3->SetDataField(QStringLiteral("GEMEINBEDARF_FELD_3"));
    SpeedButton17 = new QToolButton(flaeche);
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    SpeedButton17->setText(QStringLiteral("?"));
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { Starte_Fachhilfe(SpeedButton17); });
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(DBLookupComboBox1, 0, 1);
    raster->addWidget(Label2, 0, 2);
    raster->addWidget(Label3, 1, 0);
    raster->addWidget(DBLookupComboBox2, 1, 1);
    raster->addWidget(SpeedButton17, 1, 2);
    raster->addWidget(Label4, 2, 0);
    raster->addWidget(DBLookupComboBox3, 2, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // a new kind shows its uses at once
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { Check_Flaeche(); });
    resize(587, 200);
}

// Defined here, where the transaction and query headers are included, because unique_ptr needs the
// complete types to delete its objects.
TForm_Gemeinbedarfsflaechen::~TForm_Gemeinbedarfsflaechen() = default;

bool TForm_Gemeinbedarfsflaechen::Bearbeitbar() const
{
    return !m_dienste.Vertrag.Get_Read_Only() && m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive();
}

// The numbers do not follow the order of Art (4 gives 105240, 5 gives 104240), so they have to be
// listed. 8 and 11 to 14 share one topic; any other value, including the 0 used without an open
// dataset, gets 101240.
int TForm_Gemeinbedarfsflaechen::Hilfekontext(int Art)
{
    switch (Art) {
    case 2: return 102240;
    case 3: return 103240;
    case 4: return 105240;
    case 5: return 104240;
    case 6: return 106240;
    case 7: return 107240;
    case 8:
    case 11:
    case 12:
    case 13:
    case 14: return 108240;
    case 9: return 109240;
    case 10: return 110240;
    default: return 101240;
    }
}

void TForm_Gemeinbedarfsflaechen::Check_Help_Context()
{
    int art = 0;
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        art = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).fieldByName(QStringLiteral("ART")).asInteger();
    SpeedButton17->setProperty("HelpContext", Hilfekontext(art));
}

// Reads the kind from the dataset, not from the box, so a new choice must already be in the field
// when this runs. Kind 1 shows one box, bound to GEMEINBEDARF_FELD_3; kind 2 shows one, bound to
// GEMEINBEDARF_FELD_2; kind 3 shows both, the former use in box 2 and the future use in box 3. Any
// other kind hides them but leaves their stored values alone.
void TForm_Gemeinbedarfsflaechen::Check_Flaeche()
{
    int art = 0;
    if (m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten).isActive())
        art = m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten)
                  .fieldByName(QStringLiteral("GEMEINBEDARF_FELD_1"))
                  .asInteger();
    const bool mitNutzung = art >= 1 && art <= 3;
    Label3->setVisible(mitNutzung);
    DBLookupComboBox2->setVisible(mitNutzung);
    SpeedButton17->setVisible(mitNutzung);
    Label4->setVisible(art == 3);
    DBLookupComboBox3->setVisible(art == 3);
    if (!mitNutzung)
        return;
    Label3->setText(art == 1 ? QStringLiteral("mit der zukünftigen Nutzung:")
                             : QStringLiteral("mit der ehemaligen Nutzung:"));
    // Box 2 changes its field with the kind: for kind 1 it takes over the field of the hidden box
    // 3, so the future use is stored in the same place for kinds 1 and 3.
    DBLookupComboBox2->SetDataField(art == 1 ? QStringLiteral("GEMEINBEDARF_FELD_3")
                                             : QStringLiteral("GEMEINBEDARF_FELD_2"));
}

void TForm_Gemeinbedarfsflaechen::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    Fehler_Anzeigen([&] {
        // done closes the queries but does not end the transaction, so it may still be active when
        // the form is shown again.
        if (!m_transaktion->isActive())
            m_transaktion->start();
        m_arten->open();
        m_nutzungen->open();
    });
    if (Bearbeitbar()) {
        try {
            Edit_DataSet(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten));
        } catch (...) {
            // A failure to enter edit mode is logged and goes no further, so the dialog still
            // opens and the two checks below still run.
            qz::Ausnahme_Protokollieren("Gemeinbedarfsflächen: Bearbeiten der Vertragsdaten");
        }
    }
    Check_Help_Context();
    Check_Flaeche();
}

void TForm_Gemeinbedarfsflaechen::done(int r)
{
    // If the row cannot be finished, the dialog stays open with its lists still loaded. Without an
    // editable row the check is skipped and the dialog just closes.
    if (Bearbeitbar() && !Zeile_Beenden(m_dienste.Vertrag.Menge(qz::Vertragsmenge::Vertragsdaten), r, true))
        return;
    m_arten->close();
    m_nutzungen->close();
    TForm_ZeilenDlg::done(r);
}
