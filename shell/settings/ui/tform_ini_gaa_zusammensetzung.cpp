/*
 * Edits one row of a member table through data-bound fields for name and profession, with a
 * navigator to move between rows. The constructor builds the controls without data;
 * Setze_Datenquelle must bind them before the dialog is shown. FormShow checks that binding and
 * opens a new row in an empty table, and done posts the row before it lets OK close the dialog.
 */
#include "shell/settings/ui/tform_ini_gaa_zusammensetzung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qzexception.h"
#include "platform/data/datasource.h"
#include "platform/data/types.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/firebird/database.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

TForm_INI_Gaa_Zusammensetzung::TForm_INI_Gaa_Zusammensetzung(qz::fb::Database *Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_INI_Gaa_Zusammensetzung"));
    setWindowTitle(QStringLiteral("Zusammensetzung"));

    auto *flaeche = new QWidget(this);
    flaeche->setFixedHeight(186 - 39);
    // This comes to 426, the width the dialog is resized to at the end.
    flaeche->setMinimumWidth(8 + 410 + 8); // the widest input and its margins
    Hauptlayout->insertWidget(0, flaeche);

    DBNavigator1 = new qz::data::DBNavigator(flaeche);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(8, 8, 240, 25);
    // Closing the question in any way other than Yes keeps the row.
    DBNavigator1->confirmDelete = [] {
        return qz::MessageDlg(QStringLiteral("Datensatz löschen?"), qz::MessageType::Confirmation,
                              qz::DialogButton::Yes | qz::DialogButton::No)
               == qz::ModalResult::Yes;
    };
    DBNavigator1->onError = [](QWidget *, const QString &meldung) {
        qz::MessageDlg(meldung, qz::MessageType::Error, qz::DialogButton::Ok);
    };

    Label_Name = new QLabel(QStringLiteral("Name"), flaeche);
    Label_Name->setGeometry(8, 46, 120, 16);
    DBEdit_Name = new TQZ_DBEdit(flaeche);
    DBEdit_Name->setObjectName(QStringLiteral("DBEdit_Name"));
    DBEdit_Name->SetDataField(QStringLiteral("NAME"));
    DBEdit_Name->setMaxLength(255);
    DBEdit_Name->setGeometry(8, 62, 410, 21);
    Label_Name->setBuddy(DBEdit_Name);

    Label_Beruf = new QLabel(QStringLiteral("Berufsbezeichnung"), flaeche);
    Label_Beruf->setGeometry(8, 94, 160, 16);
    DBComboEdit_Beruf = new TQZIBComboEdit(flaeche);
    DBComboEdit_Beruf->setObjectName(QStringLiteral("DBComboEdit_Beruf"));
    DBComboEdit_Beruf->SetDataField(QStringLiteral("BERUF"));
    DBComboEdit_Beruf->SetIB_TableName(QStringLiteral("N_INI_GAA_BERUF"));
    DBComboEdit_Beruf->DatafieldListe = QStringLiteral("BEZ");
    DBComboEdit_Beruf->DatafieldSort = QStringLiteral("SORT_ORDER");
    DBComboEdit_Beruf->DatafieldID = QStringLiteral("ID");
    DBComboEdit_Beruf->SetDropDownCount(8);
    DBComboEdit_Beruf->DropDownWidthAuto = true;
    DBComboEdit_Beruf->QZIDErweiterteRechte = 0;
    DBComboEdit_Beruf->setMaxLength(255);
    DBComboEdit_Beruf->setGeometry(8, 110, 410, 21);
    if (Datenbank)
        DBComboEdit_Beruf->SetIB_Database(Datenbank);
    Label_Beruf->setBuddy(DBComboEdit_Beruf);

    resize(426, 186);
}

// The assigned flag is set even when a null source is passed, which is why FormShow also asks for
// a data set.
void TForm_INI_Gaa_Zusammensetzung::Setze_Datenquelle(qz::data::DataSource *datenquelle)
{
    m_datenquelle = datenquelle;
    DBNavigator1->setDataSource(datenquelle);
    DBEdit_Name->SetDataSource(datenquelle);
    DBComboEdit_Beruf->SetDataSource(datenquelle);
    m_zugewiesen = true;
}

// The base class runs first. The closing is queued because the exception leaves this method at
// once; the rejection then runs from the event loop.
void TForm_INI_Gaa_Zusammensetzung::FormShow()
{
    TForm_StdDlg::FormShow();
    qz::data::DataSet *ds = m_datenquelle ? m_datenquelle->dataSet() : nullptr;
    if (!m_zugewiesen || !ds) {
        // without members there is nothing to edit: the dialog goes again
        // once the message has been seen
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        throw qz::Exception(QStringLiteral("Dataset wurde nicht zugewiesen."));
    }
    if (ds->isEmpty())
        ds->append();
    DBEdit_Name->setFocus();
}

// Closing with OK posts first and may be refused; other results go straight to the base class. The
// source is held by a QPointer, so one that has been destroyed reads as null and nothing is
// posted.
void TForm_INI_Gaa_Zusammensetzung::done(int r)
{
    qz::data::DataSet *ds = m_datenquelle ? m_datenquelle->dataSet() : nullptr;
    if (r == static_cast<int>(qz::ModalResult::Ok) && ds) {
        // The flag is set after the post, so it stays false when Post_DataSet throws. Returning
        // without the base call is what keeps the dialog open.
        bool gepostet = false;
        Fehler_Anzeigen([&] {
            Post_DataSet(*ds);
            gepostet = true;
        });
        if (!gepostet)
            return;
    }
    TForm_StdDlg::done(r);
}
