/*
 * Edits the current row of a given dataset through bound input fields, built from a description of
 * labels and field names. The navigator and the fields share one data source, so moving to another
 * row changes what they show. The caller sets Auswahl before the form is shown, since FormShow
 * fills the combo box from it. OK posts the row; other ways of closing cancel a pending edit.
 */
#include "cadastre/ui/tform_alkis_assistent.h"

#include "core/db_utils.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

using namespace qz;

TForm_ALKIS_Assistent::TForm_ALKIS_Assistent(QWidget *owner, data::DataSet &Tabelle, const Aufbau &Aufbau)
    : TForm_StdDlg(owner)
    , m_tabelle(Tabelle)
    , m_quelle(new data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_ALKIS_Assistent"));
    setWindowTitle(QString::fromUtf8(Aufbau.Titel));
    m_quelle->setDataSet(&Tabelle);
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    DBNavigator1 = new data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(m_quelle);
    DBNavigator1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spalte->addWidget(DBNavigator1, 0, Qt::AlignLeft | Qt::AlignTop);
    GroupBox1 = new QGroupBox(QString::fromUtf8(Aufbau.Gruppe), flaeche);
    auto *form = new QFormLayout(GroupBox1);
    ComboBox_Auswahl = new QComboBox(GroupBox1);
    ComboBox_Auswahl->setObjectName(QStringLiteral("ComboBox_Auswahl"));
    ComboBox_Auswahl->setEditable(true);
    // Typed text is not added to the list by itself.
    ComboBox_Auswahl->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Auswahl->setMinimumWidth(220);
    form->addRow(QString::fromUtf8(Aufbau.Auswahl_Label), ComboBox_Auswahl);
    for (const auto &[feld, label] : Aufbau.Felder) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QStringLiteral("Edit_") + QString::fromUtf8(feld));
        form->addRow(QString::fromUtf8(label), e);
        data::DataBinding::bind(e, m_quelle, QString::fromUtf8(feld));
        Edits.push_back(e);
    }
    spalte->addWidget(GroupBox1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Hoehe_Dem_Inhalt_Anpassen();
    data::DataBinding::bind(ComboBox_Auswahl, m_quelle, QString::fromUtf8(Aufbau.Auswahl_Feld));
    // Leaves closing to the handler, so the dialog stays open if posting throws.
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button_OKClick(); }); });
}

void TForm_ALKIS_Assistent::FormShow()
{
    TForm_StdDlg::FormShow();
    ComboBox_Auswahl->setFocus();
    // the list keeps the row's text
    const QString text = ComboBox_Auswahl->currentText();
    ComboBox_Auswahl->clear();
    ComboBox_Auswahl->addItems(Auswahl);
    // findText gives -1 for a text that is not in the list, which clears the selection and the
    // edit text; the next line puts the text back.
    ComboBox_Auswahl->setCurrentIndex(ComboBox_Auswahl->findText(text));
    ComboBox_Auswahl->setEditText(text);
}

void TForm_ALKIS_Assistent::Button_OKClick()
{
    Post_DataSet(m_tabelle);
    done(static_cast<int>(ModalResult::Ok));
}

// QDialog::reject() ends here too, so Escape is covered as well as Cancel. Rows posted earlier are
// kept.
void TForm_ALKIS_Assistent::done(int r)
{
    // closing without OK discards what the current row did not post
    if (r != static_cast<int>(ModalResult::Ok) && m_tabelle.isEditing())
        m_tabelle.cancel();
    TForm_StdDlg::done(r);
}
