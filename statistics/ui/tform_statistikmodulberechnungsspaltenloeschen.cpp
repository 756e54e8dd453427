/*
 * Lets the user pick one of the calculated columns and reports its matrix index. Nothing is
 * deleted here: the matrix is const, and the caller acts on Gewaehlte_Spalte after OK. The index
 * is valid only as long as the matrix keeps its columns as they were in FormShow.
 */
#include "statistics/ui/tform_statistikmodulberechnungsspaltenloeschen.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TForm_StatistikmodulBerechnungsspaltenLoeschen::TForm_StatistikmodulBerechnungsspaltenLoeschen(
    QWidget *owner, const TStatistikmodulBerechnungspalten &matrix)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
{
    setObjectName(QStringLiteral("Form_StatistikmodulBerechnungsspaltenLoeschen"));
    setWindowTitle(QStringLiteral("berechnete Spalte löschen"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *hinweis =
        new QLabel(QStringLiteral("Mit OK wird die ausgewählte Berechnungsspalte endgültig gelöscht."), flaeche);
    hinweis->setObjectName(QStringLiteral("LabelHinweis"));
    l->addWidget(hinweis);
    cbSpalten = new QComboBox(flaeche);
    cbSpalten->setObjectName(QStringLiteral("cbSpalten"));
    cbSpalten->setMinimumWidth(300);
    l->addWidget(cbSpalten);
    l->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_StatistikmodulBerechnungsspaltenLoeschen::FormShow()
{
    TForm_StdDlg::FormShow();
    cbSpalten->clear();
    m_indizes.clear();
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *m_matrix.GetSpalte(j);
        if (!s.Berechnet())
            continue;
        cbSpalten->addItem(QLatin1Char('[') + s.Kuerzel() + QStringLiteral("] ") + s.Formel());
        // Grows with the combo box, entry for entry: if columns 2 and 4 are calculated, entry 1
        // stands for matrix column 4.
        m_indizes << j;
    }
    cbSpalten->setCurrentIndex(m_indizes.isEmpty() ? -1 : 0);
}

int TForm_StatistikmodulBerechnungsspaltenLoeschen::Gewaehlte_Spalte() const
{
    // An empty list has the current index -1, for which QList::value returns the default -1.
    return m_indizes.value(cbSpalten->currentIndex(), -1);
}
