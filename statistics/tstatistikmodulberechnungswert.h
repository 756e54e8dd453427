#pragma once

#include <QDateTime>
#include <QString>

// One cell of the statistics module's value matrix: a typed value with the
// key of the database row it was read from. Two cells of one column with
// the same key hold the same value read twice (a contract row repeated by a
// joined table); Wiederholung marks the later ones.
class TStatistikmodulBerechnungsWert
{
public:
    // Kind codes, equal to TEingabefeld::Werttyp of the column's field.
    enum Typ { Ganzzahl = 0, Dezimal = 1, Datum = 2, Gruppierung = 3, Text = 4 };

    virtual ~TStatistikmodulBerechnungsWert() = default;

    virtual int Werttyp() const = 0;
    virtual void Anzeigetext(QString &text) const = 0;
    QString Anzeigetext() const
    {
        QString t;
        Anzeigetext(t);
        return t;
    }

    // qz::Exception "Es wurde keine ID für die Spalte eingetragen." without a key.
    int Get_ID() const;
    bool ID_Gesetzt() const { return m_idGesetzt; }
    void Setze_ID(int id)
    {
        m_id = id;
        m_idGesetzt = true;
    }
    bool Wiederholung = true;

    // The number a cell holds: a whole or decimal number, a date as its day
    // number; false for an empty cell and for texts.
    static bool Zahlenwert(const TStatistikmodulBerechnungsWert *wert, long double &zahl);

private:
    int m_id = 0;
    bool m_idGesetzt = false;
};

// A whole number; shown with its mask in the manner of FormatFloat, or as
// its digits without one.
class TStatistikmodulBerechnungsWertInt : public TStatistikmodulBerechnungsWert
{
public:
    explicit TStatistikmodulBerechnungsWertInt(qint32 wert)
        : m_wert(wert)
    { }
    static TStatistikmodulBerechnungsWertInt *Create_Mit_ID(int id, qint32 wert);
    static TStatistikmodulBerechnungsWertInt *Create_Mit_Anzeigetext(int id, const QString &maske, qint32 wert);
    int Werttyp() const override { return Ganzzahl; }
    void Anzeigetext(QString &text) const override;
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    qint32 GetWert() const { return m_wert; }
    QString Maske;

private:
    qint32 m_wert;
};

// A decimal number; without a mask shown with three decimals.
class TStatistikmodulBerechnungsWertFloat : public TStatistikmodulBerechnungsWert
{
public:
    explicit TStatistikmodulBerechnungsWertFloat(double wert)
        : m_wert(wert)
    { }
    static TStatistikmodulBerechnungsWertFloat *Create_Mit_ID(int id, double wert);
    static TStatistikmodulBerechnungsWertFloat *Create_Mit_Anzeigetext(int id, const QString &maske, double wert);
    int Werttyp() const override { return Dezimal; }
    void Anzeigetext(QString &text) const override;
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    double GetWert() const { return m_wert; }
    QString Maske;

private:
    double m_wert;
};

// A date (days since 30.12.1899, as the database's dialect-1 dates are
// read); without a mask shown in the short date format.
class TStatistikmodulBerechnungsWertDatum : public TStatistikmodulBerechnungsWert
{
public:
    explicit TStatistikmodulBerechnungsWertDatum(double wert)
        : m_wert(wert)
    { }
    static TStatistikmodulBerechnungsWertDatum *Create_Mit_ID(int id, double wert);
    static TStatistikmodulBerechnungsWertDatum *Create_Mit_Anzeigetext(int id, const QString &maske, double wert);
    int Werttyp() const override { return Datum; }
    void Anzeigetext(QString &text) const override;
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    double Get_Datum() const { return m_wert; }
    // The day number of a date and time, and back.
    static double Tageszahl(const QDateTime &zeit);
    static QDateTime Zeitpunkt(double tage);
    QString Maske;

private:
    double m_wert;
};

// A text; a grouping value is the same with its own kind code.
class TStatistikmodulBerechnungsWertString : public TStatistikmodulBerechnungsWert
{
public:
    TStatistikmodulBerechnungsWertString(int id, const QString &text, int typ = Text)
        : m_text(text)
        , m_typ(typ)
    {
        Setze_ID(id);
    }
    int Werttyp() const override { return m_typ; }
    void Anzeigetext(QString &text) const override { text = m_text; }
    using TStatistikmodulBerechnungsWert::Anzeigetext;
    const QString &GetWert() const { return m_text; }

private:
    QString m_text;
    int m_typ;
};

class TStatistikmodulBerechnungsWertGruppierung : public TStatistikmodulBerechnungsWertString
{
public:
    TStatistikmodulBerechnungsWertGruppierung(int id, const QString &text)
        : TStatistikmodulBerechnungsWertString(id, text, Gruppierung)
    { }
};
