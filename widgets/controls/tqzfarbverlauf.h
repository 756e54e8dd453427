#pragma once

// A colour gradient of a number of steps between a start and an end
// colour (the class colours of the statistics module). Colours are values
// as the settings keep them: 0x00BBGGRR, or a system colour
// (qz::kSystemColour | index of the classic system colours).

#include <QtGlobal>

#include <functional>

class TQZFarbverlauf
{
public:
    TQZFarbverlauf(qint32 startfarbe, qint32 endfarbe);

    void SetStartfarbe(qint32 farbe) { m_startfarbe = farbe; }
    void SetEndfarbe(qint32 farbe) { m_endfarbe = farbe; }
    void SetStufen(quint16 stufen) { m_stufen = stufen; }
    qint32 Startfarbe() const { return m_startfarbe; }
    qint32 Endfarbe() const { return m_endfarbe; }
    quint16 Stufen() const { return m_stufen; }

    // The colour of step i: the start colour for i <= 0, the end colour
    // from the number of steps on, in between per channel red, green and
    // blue s + Round((e - s) * i / n), halves to the even neighbour.
    qint32 GetFarbe(int i) const;

    // Turns a system colour into its 0x00BBGGRR value. Without one
    // installed the classic default colours of the system are taken; a
    // program with windows may install one that reads its palette.
    using Systemfarbe = std::function<qint32(qint32 farbe)>;
    static void SetSystemfarbe(Systemfarbe aufloesung);
    static qint32 Farbwert(qint32 farbe);

private:
    // fields in the order of the classic record: end, start, steps
    qint32 m_endfarbe;
    qint32 m_startfarbe;
    quint16 m_stufen = 10;
};
