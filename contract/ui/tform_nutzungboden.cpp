/*
 * Builds dialogs that edit one row of a contract dataset from a table of field descriptions. The
 * constructor turns each description into a bound control, FormShow starts the edit, and done has
 * to end it before the dialog may close. The two classes at the end supply only the dataset, the
 * captions, the field table and an object name.
 */
#include "contract/ui/tform_nutzungboden.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QGridLayout>
#include <QLabel>

// Only Erweiterbar gets a list control; the other kinds of Landfeld become a plain edit here.
// Einheit is not shown, so a unit has to be part of the caption, as in "Fläche (m²):".
TForm_Einzelzeile::TForm_Einzelzeile(qz::Dienste &Dienste, qz::data::DataSet *DataSet, const QString &Caption,
                                     const QList<Landfeld> &Felder, bool Navigator_Zeigen, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
    , m_ds(DataSet)
{
    setWindowTitle(Caption);
    auto *quelle = new qz::data::DataSource(DataSet, this);
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    int zeile = 0;
    // The navigator takes row 0 across both columns, so the fields start at row 1 with it and at
    // row 0 without it.
    if (Navigator_Zeigen) {
        Navigator = new qz::data::DBNavigator(flaeche);
        Navigator->setDataSource(quelle);
        r->addWidget(Navigator, zeile++, 0, 1, 2);
    }
    for (const Landfeld &f : Felder) {
        r->addWidget(new QLabel(QString::fromUtf8(f.Caption), flaeche), zeile, 0);
        QWidget *w;
        if (f.Typ == Landfeld::Erweiterbar) {
            auto *c = new TQZIBComboEdit(flaeche);
            c->SetDataSource(quelle);
            c->SetDataField(QString::fromLatin1(f.Feld));
            c->SetIB_Database(&m_dienste.Datenbank.Hauptdatenbank());
            c->SetIB_TableName(QString::fromLatin1(f.Liste));
            c->DatafieldListe = QStringLiteral("BEZ");
            c->QZIDErweiterteRechte = f.Rechte;
            m_listen << c;
            w = c;
        } else {
            auto *e = new TQZ_DBEdit(flaeche);
            e->SetDataSource(quelle);
            e->SetDataField(QString::fromLatin1(f.Feld));
            w = e;
        }
        // Feld() searches for this prefix plus the column, so the two must be changed together.
        w->setObjectName(QStringLiteral("F_") + QString::fromLatin1(f.Feld));
        if (m_erstes.isEmpty())
            m_erstes = QString::fromLatin1(f.Feld);
        r->addWidget(w, zeile++, 1);
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
}

QWidget *TForm_Einzelzeile::Feld(const QString &Spalte) const
{
    return findChild<QWidget *>(QStringLiteral("F_") + Spalte);
}

void TForm_Einzelzeile::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    const bool nurLesen = m_dienste.Vertrag.Get_Read_Only();
    for (TQZIBComboEdit *c : m_listen)
        c->SetReadOnly(nurLesen);
    if (m_ds && m_ds->isActive() && !nurLesen)
        Fehler_Anzeigen([this] {
            if (m_ds->isEmpty())
                m_ds->append();
            else
                Edit_DataSet(*m_ds);
        });
    // The focus goes to the first field of the table on a read-only contract too, although no edit
    // was started there.
    if (QWidget *w = Feld(m_erstes))
        w->setFocus();
}

void TForm_Einzelzeile::done(int r)
{
    // When Zeile_Beenden returns false the dialog stays open, because the base class's done is not
    // reached. With an inactive dataset or a read-only contract there is nothing to end and the
    // dialog closes directly.
    if (m_ds && m_ds->isActive() && !m_dienste.Vertrag.Get_Read_Only() && !Zeile_Beenden(*m_ds, r, false))
        return;
    TForm_ZeilenDlg::done(r);
}

// Shown without a navigator, so it edits the row that was current in the dataset when the dialog
// opened.
TForm_NutzungBoden::TForm_NutzungBoden(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Einzelzeile(
        Dienste, &Dienste.Vertrag.Menge(qz::Vertragsmenge::Nutzungen), QStringLiteral("Nutzung(en) und Bodenqualität"),
        {{"Teilfläche:", "TEILFLAECHE"},
         {"Nutzungsart:", "NUTZUNGSART", Landfeld::Erweiterbar, "N_NUTZ_TEILFLAECHE", 19},
         {"Fläche (m²):", "FLAECHE"},
         {"Ergebnis der Bodenschätzung:", "BODENSCHAETZUNG", Landfeld::Erweiterbar, "N_NUTZ_BODENSCHAETZ", 468},
         {"AZ:", "AZ"},
         {"GZ:", "GZ"},
         {"EMZ (m²):", "EMZ"}},
        false, owner)
{
    setObjectName(QStringLiteral("Form_NutzungBoden"));
}

// With the navigator the user can move to other rows while the dialog is open; done then ends the
// row that is current at that moment.
TForm_Erbbaurecht_Heimfall::TForm_Erbbaurecht_Heimfall(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Einzelzeile(Dienste, &Dienste.Vertrag.Menge(qz::Vertragsmenge::Heimfall), QStringLiteral("Heimfall"),
                        {{"Heimfall", "BEZ", Landfeld::Erweiterbar, "N_HEIMFALL", 491}}, true, owner)
{
    setObjectName(QStringLiteral("Form_Erbbaurecht_Heimfall"));
}
