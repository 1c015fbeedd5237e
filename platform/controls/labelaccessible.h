// SPDX-License-Identifier: MIT
// A label as assistive technology sees it: static text named by its text, labelling its buddy,
// with a "Press" action where a click or a double-click is the label's action.

#pragma once

namespace platform {

// Makes every Label's accessible interface this one; once is enough for the application.
void installLabelAccessibleFactory();

} // namespace platform
