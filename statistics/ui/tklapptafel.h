#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// A tool panel that folds to a narrow button with its caption turned by 90
// degrees; the button opens it again at the width it had.
class TKlapptafel : public QWidget
{
    Q_OBJECT
public:
    TKlapptafel(const QString &titel, QWidget *eltern = nullptr);

    void Setze_Inhalt(QWidget *inhalt);
    bool Offen() const { return m_offen; }
    void Oeffnen();
    void Schliessen();
    // The fold button (hidden for a panel that always stays open).
    QPushButton *Knopf() const { return m_knopf; }
    int Gemerkte_Breite() const { return m_breite; }
    // A panel that cannot be folded shows no close button.
    void Setze_Faltbar(bool faltbar);

signals:
    void Umgeschaltet(bool offen);

private:
    QString m_titel;
    QPushButton *m_knopf;
    QWidget *m_kopf;
    QPushButton *m_zu;
    QWidget *m_inhalt = nullptr;
    QVBoxLayout *m_innen;
    bool m_offen = true;
    int m_breite = 450;
};
