/*
 * Shows each store notice through ShowNotice, its box text built for the current text language and
 * its log line built separately.
 */
#include "StoreNoticeBox.h"

#include "ErrorReport.h"
#include "StoreNoticeText.h"
#include "Texts.h"

#include <QString>

namespace lumora {

void ShowStoreNotices(const std::vector<StoreNotice>& notices) {
    for (const StoreNotice& notice : notices)
        ShowNotice(QString::fromStdString(StoreNoticeText(notice, TextLanguage())),
                   QString::fromStdString(StoreNoticeLogLine(notice)));
}

} // namespace lumora
