#pragma once

#include "colors.h"
#include "persistent.h"
#include "vcl.h"

#include <QFont>

// The class library's font: a face name, a height in pixels at 96 dpi (negative for
// character height, the stored form), a colour, a style set, a character set and pitch.
// Size in points is derived from Height and is not stored.
class TFont : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(int Charset READ charset WRITE setCharset)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(Vcl::TFontPitch Pitch READ pitch WRITE setPitch)
    Q_PROPERTY(int Size READ size WRITE setSize STORED false)
    Q_PROPERTY(Vcl::TFontStyles Style READ style WRITE setStyle)
    Q_CLASSINFO("Default:Charset", "1")
    Q_CLASSINFO("Default:Color", "-2147483640")
    Q_CLASSINFO("Default:Pitch", "0")
    Q_CLASSINFO("Default:Style", "0")
    Q_CLASSINFO("Color:Color", "")

public:
    static constexpr int kPixelsPerInch = 96;
    static constexpr int kDefaultCharset = 1;

    explicit TFont(QObject *parent = nullptr) : Persistent(parent) {}

    int charset() const { return m_charset; }
    void setCharset(int v) { setField(m_charset, v); }
    TColor color() const { return m_color; }
    void setColor(TColor v) { setField(m_color, v); }
    int height() const { return m_height; }
    void setHeight(int v) { setField(m_height, v); }
    QString name() const { return m_name; }
    // An empty face name names no font (and is not saved): the current one stays.
    void setName(const QString &v)
    {
        if (!v.isEmpty())
            setField(m_name, v);
    }
    Vcl::TFontPitch pitch() const { return m_pitch; }
    void setPitch(Vcl::TFontPitch v) { setField(m_pitch, v); }
    // Points, rounded as the class library's MulDiv rounds.
    int size() const;
    void setSize(int points);
    Vcl::TFontStyles style() const { return m_style; }
    void setStyle(Vcl::TFontStyles v) { setField(m_style, v); }

    bool assign(const Persistent *other) override;

    // A QFont with the point size as a fraction (exact for any Height) and the style.
    QFont toQFont() const;
    void setFromQFont(const QFont &font);

private:
    int m_charset = kDefaultCharset;
    TColor m_color = Colors::clWindowText;
    int m_height = -11;
    QString m_name = QStringLiteral("MS Sans Serif");
    Vcl::TFontPitch m_pitch = Vcl::fpDefault;
    Vcl::TFontStyles m_style;
};
