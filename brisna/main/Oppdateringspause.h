#pragma once

#include <QTimer>

namespace brisna {

// Holds the housekeeping timer and the self-updating of a list (and the tree) off while a
// file operation runs, and puts each back as it was however the operation ends.
template <typename Liste, typename Tre> class Oppdateringspause {
public:
    Oppdateringspause(QTimer& timer, Liste* liste, Tre* tre = nullptr)
        : timer_(timer), liste_(liste), tre_(tre), timerGikk_(timer.isActive()),
          listeOppdaterte_(liste != nullptr && liste->AutoUpdate()),
          treOppdaterte_(tre != nullptr && tre->AutoUpdate())
    {
        timer_.stop();
        if (liste_ != nullptr)
            liste_->setAutoUpdate(false);
        if (tre_ != nullptr)
            tre_->setAutoUpdate(false);
    }
    ~Oppdateringspause()
    {
        if (tre_ != nullptr)
            tre_->setAutoUpdate(treOppdaterte_);
        if (liste_ != nullptr)
            liste_->setAutoUpdate(listeOppdaterte_);
        if (timerGikk_)
            timer_.start();
    }
    Oppdateringspause(const Oppdateringspause&) = delete;
    Oppdateringspause& operator=(const Oppdateringspause&) = delete;

private:
    QTimer& timer_;
    Liste* liste_;
    Tre* tre_;
    bool timerGikk_;
    bool listeOppdaterte_;
    bool treOppdaterte_;
};

} // namespace brisna
