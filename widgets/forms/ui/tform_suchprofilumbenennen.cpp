#include "widgets/forms/ui/tform_suchprofilumbenennen.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TForm_SuchprofilUmbenennen::TForm_SuchprofilUmbenennen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_SuchprofilUmbenennen"));
    setWindowTitle(QStringLiteral("Suchprofil umbenennen"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    auto *alt = new QFrame(flaeche);
    alt->setEnabled(false);
    auto *altLayout = new QFormLayout(alt);
    edtAlteBezeichnung = new QLineEdit(alt);
    edtAlteBezeichnung->setObjectName(QStringLiteral("edtAlteBezeichnung"));
    // (the panel is disabled: without a colour of its own the old name
    // would be drawn in the disabled grey on the grey ground)
    edtAlteBezeichnung->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; color: #000000; }"));
    altLayout->addRow(new QLabel(QStringLiteral("alte Bezeichnung"), alt), edtAlteBezeichnung);
    auto *neu = new QFormLayout;
    edtNeueBezeichnung = new QLineEdit(flaeche);
    edtNeueBezeichnung->setObjectName(QStringLiteral("edtNeueBezeichnung"));
    neu->addRow(new QLabel(QStringLiteral("neue Bezeichnung"), flaeche), edtNeueBezeichnung);
    layout->addWidget(alt);
    layout->addLayout(neu);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(420, 170);
}

void TForm_SuchprofilUmbenennen::SetAlteBezeichnung(const QString &name)
{
    edtAlteBezeichnung->setText(name);
}

QString TForm_SuchprofilUmbenennen::NeueBezeichnung() const
{
    return edtNeueBezeichnung->text();
}

void TForm_SuchprofilUmbenennen::SetNeueBezeichnung(const QString &name)
{
    edtNeueBezeichnung->setText(name);
}

void TForm_SuchprofilUmbenennen::FormShow()
{
    TForm_StdDlg::FormShow();
    edtNeueBezeichnung->setFocus();
}
