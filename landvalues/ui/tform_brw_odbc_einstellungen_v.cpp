/*
 * Asks for one of two Excel versions: the combo box index is itself the result of Gewaehlt, so the
 * order of the entries must not change.
 */
#include "landvalues/ui/tform_brw_odbc_einstellungen_v.h"

#include <QComboBox>
#include <QVBoxLayout>

TForm_BRW_ODBC_Einstellungen_V::TForm_BRW_ODBC_Einstellungen_V(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_BRW_ODBC_Einstellungen_V"));
    setWindowTitle(QStringLiteral("Excel-Version"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(
        {QStringLiteral("Bitte auswählen..."), QStringLiteral("Excel (vor 2007)"), QStringLiteral("Excel (ab 2007)")});
    ComboBox1->setCurrentIndex(0);
    Hauptlayout->insertWidget(0, ComboBox1);
    Button_OK->setEnabled(false);
    // Index 0 is the prompt and -1 means no selection; both keep OK disabled.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) { Button_OK->setEnabled(i > 0); });
}

int TForm_BRW_ODBC_Einstellungen_V::Gewaehlt() const
{
    return ComboBox1->currentIndex();
}
