/*
 * Shows a check list of grid columns with a sort direction and hands back the user's choice.
 * Setze_Spalten fills the list and keeps the field names in m_felder; the list widget holds just
 * the titles, so the read methods find each field by its row number. It therefore has to run
 * before the choice is read.
 */
#include "search/ui/tform_suchergebnis_sortierung.h"

#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TForm_Suchergebnis_Sortierung::TForm_Suchergebnis_Sortierung(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Suchergebnis_Sortierung"));
    setWindowTitle(QStringLiteral("Sortierung für Suchergebnis ändern"));
    setProperty("HelpContext", 1300900);
    auto *oben = new QWidget(this);
    auto *l = new QVBoxLayout(oben);
    clbFelder = new QListWidget(oben);
    clbFelder->setObjectName(QStringLiteral("clbFelder"));
    l->addWidget(clbFelder, 1);
    rbAufsteigend = new QRadioButton(QStringLiteral("Auf&steigend"), oben);
    rbAbsteigend = new QRadioButton(QStringLiteral("A&bsteigend"), oben);
    rbAufsteigend->setChecked(true);
    l->addWidget(rbAufsteigend);
    l->addWidget(rbAbsteigend);
    Hauptlayout->insertWidget(0, oben, 1);
}

void TForm_Suchergebnis_Sortierung::Setze_Spalten(const QStringList &titel, const QStringList &felder,
                                                  const QStringList &sortierfelder, bool absteigend)
{
    clbFelder->clear();
    m_felder = felder;
    // Stops at the shorter list: three titles with two fields give two rows.
    for (int i = 0; i < titel.size() && i < felder.size(); ++i) {
        auto *item = new QListWidgetItem(titel[i], clbFelder);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(sortierfelder.contains(felder[i]) ? Qt::Checked : Qt::Unchecked);
    }
    (absteigend ? rbAbsteigend : rbAufsteigend)->setChecked(true);
}

QStringList TForm_Suchergebnis_Sortierung::Gewaehlte_Felder() const
{
    QStringList felder;
    // Row i stands for m_felder[i], so the rows must stay in the order they were added.
    for (int i = 0; i < clbFelder->count(); ++i)
        if (clbFelder->item(i)->checkState() == Qt::Checked)
            felder << m_felder.value(i);
    return felder;
}

QString TForm_Suchergebnis_Sortierung::Sortierfelder() const
{
    QStringList felder = Gewaehlte_Felder();
    // The anchors limit the swap to the whole name: REG_NR_STR and REG_JAHR checked give
    // "REG_NR;REG_JAHR".
    felder.replaceInStrings(QRegularExpression(QStringLiteral("^REG_NR_STR$")), QStringLiteral("REG_NR"));
    return felder.join(QLatin1Char(';'));
}

bool TForm_Suchergebnis_Sortierung::Aufsteigend() const
{
    return !rbAbsteigend->isChecked();
}
