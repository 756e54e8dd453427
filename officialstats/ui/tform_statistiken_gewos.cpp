/*
 * Collects the limits and remarks for one report and leaves its start to the base class. The
 * constructor lays out the fields, FormShow presets the business year, and Kriterien() converts
 * the field texts into the value the report works with. No check of its own is added, so the
 * base's done() goes straight on to the committee check.
 */
#include "officialstats/ui/tform_statistiken_gewos.h"

#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

// 104 is the document kind; true preselects "geeignet = ja oder bedingt", and false keeps the
// window open after a report.
TForm_Statistiken_Gewos::TForm_Statistiken_Gewos(qz::Dienste &dienste, QWidget *owner)
    : TForm_Statistikkriterien(dienste, 104, true, false, owner)
{
    setObjectName(QStringLiteral("Form_Statistiken_Gewos"));
    setWindowTitle(QStringLiteral("Statistiken: Gewos"));
    setProperty("HelpContext", 302000);
    edtGeschaeftsjahr = Zeile(QStringLiteral("edtGeschaeftsjahr"), QStringLiteral("Geschäftsjahr"), 80);
    SE_REG_Jahr_Von = Zeile(QStringLiteral("SE_REG_Jahr_Von"), QStringLiteral("Reg.-Jahr von"), 80);
    SE_REG_Jahr_Bis = Zeile(QStringLiteral("SE_REG_Jahr_Bis"), QStringLiteral("Reg.-Jahr bis"), 80);
    Ed_Von = Datum(QStringLiteral("Ed_Von"), QStringLiteral("Vertragsdatum von"));
    ED_Bis = Datum(QStringLiteral("ED_Bis"), QStringLiteral("Vertragsdatum bis"));
    txtPLZ = Zeile(QStringLiteral("txtPLZ"), QStringLiteral("Postleitzahl"), 80);
    Memo_Bemerkungen = new QPlainTextEdit(this);
    Memo_Bemerkungen->setObjectName(QStringLiteral("Memo_Bemerkungen"));
    Memo_Bemerkungen->setMinimumSize(260, 70);
    // Added by hand because Zeile() builds single-line fields only, and before Abschliessen() so
    // that it stands above the suitability row.
    Felder->addRow(QStringLiteral("Bemerkungen"), Memo_Bemerkungen);
    Abschliessen();
    Button_OK->setText(QStringLiteral("&Statistik erzeugen"));
}

void TForm_Statistiken_Gewos::FormShow()
{
    TForm_Statistikkriterien::FormShow();
    // Only the business year is preset again; the other fields keep what an earlier showing left
    // in them.
    edtGeschaeftsjahr->setText(QString::number(QDate::currentDate().year()));
}

qz::documents::Bericht_GEWOS::Kriterien TForm_Statistiken_Gewos::Kriterien() const
{
    qz::documents::Bericht_GEWOS::Kriterien k;
    k.Geschaeftsjahr = edtGeschaeftsjahr->text();
    k.Reg_Jahr_Von = SE_REG_Jahr_Von->text();
    k.Reg_Jahr_Bis = SE_REG_Jahr_Bis->text();
    // An empty field becomes an invalid QDate, and Date() is asked only when there is text.
    k.Von = Ed_Von->text().trimmed().isEmpty() ? QDate() : Ed_Von->Date();
    k.Bis = ED_Bis->text().trimmed().isEmpty() ? QDate() : ED_Bis->Date();
    k.PLZ = txtPLZ->text();
    k.Geeignet_Ja_Bedingt = rbGeeignetJaBedingt->isChecked();
    const QString memo = Memo_Bemerkungen->toPlainText();
    // Splitting an empty text would give a list with one empty line, so Bemerkungen stays empty
    // instead. "a", a blank line and "b" give three entries.
    if (!memo.isEmpty())
        k.Bemerkungen = memo.split(QLatin1Char('\n'));
    return k;
}
