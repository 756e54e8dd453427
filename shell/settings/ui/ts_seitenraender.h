#pragma once

// The margins of the printed page in centimetres, as the page-layout page
// edits the four page margins and the letterhead page the distance of the
// letterhead from the edge: the arrow buttons, leaving an edit and the
// permitted ranges. The arithmetic runs without a screen; TS_Seitenraender
// ties it to the edits of a page.

#include <QObject>
#include <QString>

#include <array>

class QLineEdit;
class QWidget;

enum class Seitenrand { Links, Rechts, Oben, Unten, Briefkopfabstand };

class TS_Seitenraender : public QObject
{
    Q_OBJECT
public:
    using Werte = std::array<double, 5>; // indexed by Seitenrand

    explicit TS_Seitenraender(QObject *parent = nullptr);

    // --- arithmetic ------------------------------------------------------------------
    // Up: the value grows by 0.1 below its bound (4.0 left and right, 8.0
    // the others); left and right together leave at least 16.5 cm of the
    // 21 cm page: the other side becomes 4.5 - this side while it is above
    // 0.5, otherwise this side goes back.
    static void Vergroessern(Werte &werte, Seitenrand rand);
    // Down: the value shrinks by 0.1 above 0.5.
    static void Verkleinern(Werte &werte, Seitenrand rand);
    // The message for a value out of its range; empty when it is in range.
    static QString Bereichsmeldung(Seitenrand rand, const Werte &werte);
    // Every "," and "." becomes the decimal comma; every other character but
    // digits is removed.
    static QString Bereinigt(const QString &text);
    // One decimal with the decimal comma ("2,5").
    static QString Text(double wert);
    static constexpr double kMinimum = 0.5;

    // --- edits -------------------------------------------------------------------------
    // The edit of a margin (null: the page has none); leaving it runs
    // Eingegeben.
    void Setze_Feld(Seitenrand rand, QLineEdit *feld);
    QLineEdit *Feld(Seitenrand rand) const { return m_felder[static_cast<int>(rand)]; }
    // The arrow buttons: a value that is not a number gives the conversion
    // error and changes nothing; the clicked edit gets the focus.
    void SeitenRaender_Vergroessern(Seitenrand rand);
    void SeitenRaender_Verkleinern(Seitenrand rand);
    // Leaving an edit: cleans its text; a text that is no number gives a
    // beep and "2,0"; a value out of range the range message and 0,5; then
    // all edits are rewritten with one decimal. False when the edit was
    // reset.
    bool SeitenRaender_Eingegeben(Seitenrand rand);
    // Whether every edit holds a number in range (before storing).
    bool Pruefen(QString &meldung, QWidget *&feld) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The values of the edits; false (with the index of the first edit
    // whose text is no number) when one cannot be converted. Edits the page
    // lacks count as the lower bound.
    bool Werte_Lesen(Werte &werte, int *fehlerfeld = nullptr) const;
    QString Umwandlungsfehler(int feld) const;
    void Werte_Schreiben(const Werte &werte);
    // An arrow button's change of the values, as the two describe it.
    void SeitenRaender_Aendern(Seitenrand rand, void (*aenderung)(Werte &, Seitenrand));

    std::array<QLineEdit *, 5> m_felder {};
};
