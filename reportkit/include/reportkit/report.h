// Everything a report module uses from the frame.
#pragma once

#include "reportkit/balance.h"
#include "reportkit/cards.h"
#include "reportkit/cardwalk.h"
#include "reportkit/datewindow.h"
#include "reportkit/dialog.h"
#include "reportkit/filters.h"
#include "reportkit/frame.h"
#include "reportkit/lookups.h"
#include "reportkit/money.h"
#include "reportkit/movements.h"
#include "reportkit/params.h"
#include "reportkit/rangedialog.h"
#include "reportkit/scan.h"
#include "reportkit/sections.h"
#include "reportkit/sheet.h"
#include "reportkit/text.h"

namespace kit {

// The page header of most modules: the company line and today.
template <class HeaderSection>
void SendCompanyAndToday(ReportHandle handle) {
  HeaderSection::Send(handle, CompanyLine(), Today());
}

// The page footer of the modules that show only the page number.
template <class FooterSection>
void SendPageNumber(ReportHandle handle) {
  FooterSection::Send(handle, PageNumber());
}

// Sends a finished sheet row as one step of the spreadsheet road.
inline SheetResult SheetRow(ReportHandle handle, const char* row) {
  return SendRow(handle, row) ? kSheetMore : kSheetRefused;
}

}  // namespace kit
