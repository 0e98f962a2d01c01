#include "shell/banner.h"

#include "shared/icons.h"
#include "shared/skin.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr QSize kIconSize(48, 48);
constexpr int kMargin = 16;
constexpr int kBodyGap = 12;

QWidget* createBanner(QWidget& dialog)
{
    auto* banner = new QFrame(&dialog);
    banner->setObjectName("banner");
    banner->setStyleSheet(bannerStyleSheet());

    auto* icon = new QLabel;
    icon->setPixmap(namedIcon("program").pixmap(kIconSize, banner->devicePixelRatio()));
    auto* name = new QLabel(kProductName);
    name->setObjectName("productName");

    auto* grid = new QGridLayout(banner);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(0);
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(kProductPurpose), 1, 1);
    grid->setColumnStretch(1, 1);
    return banner;
}

} // namespace

QBoxLayout& layOutUnderBanner(QWidget& dialog)
{
    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, kMargin, kMargin, kBodyGap);
    body->setSpacing(kBodyGap);

    auto* page = new QVBoxLayout(&dialog);
    page->setContentsMargins({});
    page->setSpacing(0);
    page->addWidget(createBanner(dialog));
    page->addLayout(body);
    return *body;
}
