#pragma once
// Conversions between metric and imperial units. Arguments are single-precision numbers,
// results double precision unless stated.

class CUnits {
public:
    virtual ~CUnits() = default;

    double MetresToFeet(float x) const;
    // Truncated to hundredths through the single-precision 0.01.
    double FeetToMetres(float x) const;
    // Air consumption per minute.
    double LitresToCubicFeet(float x) const;
    double CubicFeetToLitres(float x) const;
    // Nominal tank sizes.
    double TankLitresToCubicFeet(float x) const;
    double TankCubicFeetToLitres(float x) const;
    // Truncated to hundredths.
    double PsiToBar(int x) const;
    // The truncated value, plus one when the fraction is above 0.2.
    int BarToPsi(float x) const;
    double CelsiusToFahrenheit(float x) const;
    double FahrenheitToCelsius(float x) const;
    double KgToLb(float x) const;
    double LbToKg(float x) const;
};

extern CUnits theUnits;
