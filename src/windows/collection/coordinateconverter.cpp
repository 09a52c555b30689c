/*
 * Takes a latitude and a longitude typed as degrees, minutes and seconds and emits them as decimal
 * degrees. The validators limit the shape of the text, while collection::convert() judges the
 * values and returns one of three outcomes. The error label doubles as state: whether it is
 * showing is passed to the next conversion, so open() must hide it for a fresh start. The frame
 * starts hidden and hides itself again after a successful conversion.
 */
#include "coordinateconverter.h"

#include "collection/coordinates.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace windows {

namespace {

// The box owns its validator, so both go together. The pattern must match the whole text, and text
// that can't grow into a match is refused as it is typed.
QLineEdit* partBox(QWidget* parent, const char* name, const char* pattern, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), box));
    box->setMaximumWidth(width);
    return box;
}

} // namespace

CoordinateConverter::CoordinateConverter(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("contCoord"));
    setFrameShape(QFrame::Box);
    const char* degrees2 = "\\d{0,2}";
    // Up to two digits, then optionally a point and one decimal: "7", "45." and "45.3" pass,
    // "45.36" and "45,3" don't. The two-digit pattern lets 75 minutes through, so the range is
    // left to the conversion.
    const char* seconds = "\\d{0,2}(\\.\\d?)?";
    latDegrees_ = partBox(this, "txtLatGradi", degrees2, 30);
    latMinutes_ = partBox(this, "txtLatMinuti", degrees2, 30);
    latSeconds_ = partBox(this, "txtLatSecondi", seconds, 40);
    longDegrees_ = partBox(this, "txtLongGradi", "\\d{0,3}", 36);
    longMinutes_ = partBox(this, "txtLongMinuti", degrees2, 30);
    longSeconds_ = partBox(this, "txtLongSecondi", seconds, 40);

    hint_ = new QLabel(QStringLiteral("Inserisci coord. sessagesimali"), this);
    hint_->setObjectName(QStringLiteral("lblSuggerimento"));
    error_ = new QLabel(QStringLiteral("Errore nelle coordinate"), this);
    error_->setObjectName(QStringLiteral("lblErrore"));
    error_->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    error_->hide();

    auto* convert = new QPushButton(QStringLiteral("OK"), this);
    convert->setObjectName(QStringLiteral("cmdConverti"));
    convert->setToolTip(QStringLiteral("Inserisce le coordinate convertite "));
    connect(convert, &QPushButton::clicked, this, &CoordinateConverter::convertTyped);
    auto* close = new QPushButton(QStringLiteral("X"), this);
    close->setObjectName(QStringLiteral("cmdAnnullaConv"));
    close->setToolTip(QStringLiteral("Chiude senza conversione"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* grid = new QGridLayout;
    const auto mark = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    QLineEdit* const rows[2][3] = {{latDegrees_, latMinutes_, latSeconds_}, {longDegrees_, longMinutes_, longSeconds_}};
    const char* const marks[2][3] = {{"°", "'", "''N"}, {"°", "'", "''E"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Each part takes two grid columns, the box and its mark: boxes stand in columns 0, 2
            // and 4, marks in 1, 3 and 5.
            grid->addWidget(rows[r][c], r, 2 * c);
            grid->addWidget(mark(marks[r][c]), r, 2 * c + 1);
            rows[r][c]->installEventFilter(this);
        }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(error_, 1);
    buttons->addWidget(convert);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(hint_);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    hide();
}

void CoordinateConverter::open()
{
    error_->hide(); // a new try: the old error no longer blocks the button
    hint_->show();
    show();
}

bool CoordinateConverter::eventFilter(QObject* watched, QEvent* event)
{
    // The hint goes as soon as one of the six boxes gets the focus, and stays away until open()
    // shows it again. The event itself is passed on, or the box would not react to the focus.
    if (event->type() == QEvent::FocusIn)
        hint_->hide();
    return QFrame::eventFilter(watched, event);
}

void CoordinateConverter::convertTyped()
{
    const collection::Sexagesimal typed{latDegrees_->text(),  latMinutes_->text(),  latSeconds_->text(),
                                        longDegrees_->text(), longMinutes_->text(), longSeconds_->text()};
    // isHidden() reads the label's own state, so the answer doesn't depend on whether the parents
    // are on screen. With the error showing, the conversion may answer Closed, which hides the
    // frame without emitting anything.
    const collection::Conversion result = collection::convert(typed, !error_->isHidden());
    switch (result.outcome) {
    case collection::Conversion::Outcome::Closed:
        hide();
        break;
    case collection::Conversion::Outcome::OutOfRange:
        error_->show();
        break;
    case collection::Conversion::Outcome::Converted:
        emit converted(result.latitude, result.longitude);
        hide();
        break;
    }
}

} // namespace windows
