/*
 * Builds the main form of the tests from its designed layout.
 */
#include "DialogsHarness.h"

#include "ui_TTestMain.h"

TTestMain::TTestMain() : Form(platform::designedForm<Ui::TTestMain>()) {}
