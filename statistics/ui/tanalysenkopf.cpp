/*
 * Lays out the formula head in a three-column grid and reports edits of the description by signal.
 * Zeigen fills the fields from outside, and the flag m_zeigt separates that filling from typing by
 * the user.
 */
#include "statistics/ui/tanalysenkopf.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TAnalysenkopf::TAnalysenkopf(QWidget *eltern)
    : QWidget(eltern)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    edLinkeSeite = new QLineEdit(this);
    edLinkeSeite->setObjectName(QStringLiteral("edLinkeSeite"));
    edLinkeSeite->setReadOnly(true);
    edLinkeSeite->setMaximumWidth(120);
    MemoFormel = new QPlainTextEdit(this);
    MemoFormel->setObjectName(QStringLiteral("MemoFormel"));
    MemoFormel->setReadOnly(true);
    MemoFormel->setMaximumHeight(40);
    // the colour 15966336 of the stored form: red 128, green 160, blue 243
    const QString farbe = QStringLiteral("background-color: rgb(128, 160, 243)");
    edLinkeSeite->setStyleSheet(farbe);
    MemoFormel->setStyleSheet(farbe);
    MemoBeschreibung = new QPlainTextEdit(this);
    MemoBeschreibung->setObjectName(QStringLiteral("MemoBeschreibung"));
    MemoBeschreibung->setMaximumHeight(40);
    g->addWidget(edLinkeSeite, 0, 0, Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("="), this), 0, 1, Qt::AlignTop);
    g->addWidget(MemoFormel, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), this), 1, 0, 1, 2, Qt::AlignTop);
    g->addWidget(MemoBeschreibung, 1, 2);
    // Extra width goes to the formula and the description, while the left side stays narrow.
    g->setColumnStretch(2, 1);
    // textChanged also fires when code sets the text, hence the test of the flag.
    connect(MemoBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_zeigt)
            emit Beschreibung_Geaendert(MemoBeschreibung->toPlainText());
    });
}

// Without the flag, merely showing an analysis would send its description back as if the user had
// changed it.
void TAnalysenkopf::Zeigen(const QString &linkeSeite, const QString &formel, const QString &beschreibung)
{
    m_zeigt = true;
    edLinkeSeite->setText(linkeSeite);
    MemoFormel->setPlainText(formel);
    // setPlainText resets the cursor and the undo history, so an equal text is left alone;
    // otherwise a refresh during typing would throw the cursor back to the start.
    if (MemoBeschreibung->toPlainText() != beschreibung)
        MemoBeschreibung->setPlainText(beschreibung);
    m_zeigt = false;
}
