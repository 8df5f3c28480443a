/*
 * Tests the spooler through the winspool calls, against a printer list the fixture sets before
 * each test: Laser, the default, and Plotter, which has a page size in pixels and millimetres.
 * Tests that prompt the driver dialog start UI script text that answers it, and TearDown finishes
 * any script still running. Open opens a printer by name and expects that to succeed.
 */
#include <gtest/gtest.h>
#include <winspool.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin/printing.h"
#include "standin/uiscript.h"

namespace {

using standin::printing::Printer;

class Spooler : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer laser{"Laser", "LPT1:", "LASERDRV"};
    laser.isDefault = true;
    // Its pixel and millimetre sizes come to the 600 dots per inch that
    // DriverSettingsComeOutAndGoBackIn expects as print quality.
    Printer plotter{"Plotter", "COM2:", "PLOTDRV", 4800, 6600, 203, 279};
    standin::printing::SetPrinters({laser, plotter});
  }
  // Finishing here means no test's unused script lines carry over to the next; the error text is
  // not checked.
  void TearDown() override { standin::FinishScript(); }

  HANDLE Open(const char* name) {
    HANDLE printer = nullptr;
    // EXPECT rather than ASSERT, so on failure the test goes on with a null handle.
    EXPECT_TRUE(OpenPrinterA(const_cast<LPSTR>(name), &printer, nullptr));
    return printer;
  }
};

TEST_F(Spooler, OpensOnlyPrintersOfTheList) {
  // A non-null starting value shows that a failed open sets the handle to null.
  HANDLE printer = reinterpret_cast<HANDLE>(1);
  EXPECT_FALSE(OpenPrinterA(const_cast<LPSTR>("Missing"), &printer, nullptr));
  EXPECT_EQ(printer, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  printer = Open("Plotter");
  EXPECT_TRUE(ClosePrinter(printer));
  // The handle is gone after the first close, so the second fails.
  EXPECT_FALSE(ClosePrinter(printer));
}

// A printer that fails "OpenPrinter" is listed but not opened.
TEST_F(Spooler, APrinterMayRefuseToOpen) {
  Printer locked{"Locked", "LPT3:", "LOCKDRV"};
  locked.failingCall = "OpenPrinter";
  standin::printing::SetPrinters({locked});
  HANDLE printer = reinterpret_cast<HANDLE>(1);
  EXPECT_FALSE(OpenPrinterA(const_cast<LPSTR>("Locked"), &printer, nullptr));
  EXPECT_EQ(printer, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  DWORD needed = 0, count = 0;
  // The first call asks only for the size; the second fills a buffer of exactly that size.
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count));
  EXPECT_EQ(count, 1u);
}

TEST_F(Spooler, EnumeratesLevelTwoRecordsAfterASizeQuery) {
  // Starting at 7 shows that a call that fails also sets the count to 0.
  DWORD needed = 0, returned = 7;
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(returned, 0u);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 2u);
  auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
  EXPECT_STREQ(info[0].pPrinterName, "Laser");
  EXPECT_STREQ(info[0].pPortName, "LPT1:");
  EXPECT_STREQ(info[0].pDriverName, "LASERDRV");
  EXPECT_STREQ(info[1].pPrinterName, "Plotter");
  EXPECT_STREQ(reinterpret_cast<char*>(info[1].pDevMode->dmDeviceName), "Plotter");
  // Every text lies inside the buffer.
  for (DWORD i = 0; i < returned; ++i) {
    // The driver name is the last text written for each printer.
    EXPECT_GE(reinterpret_cast<BYTE*>(info[i].pDriverName), buffer.data());
    EXPECT_LT(reinterpret_cast<BYTE*>(info[i].pDriverName), buffer.data() + needed);
  }
  // Level 1 is refused even with a buffer of the right size.
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 1, buffer.data(), needed, &needed, &returned));
}

TEST_F(Spooler, NoPrintersEnumerateAsNone) {
  standin::printing::SetPrinters({});
  DWORD needed = 9, returned = 9;
  // With no printers, a null buffer of size 0 is enough, and the call succeeds.
  EXPECT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
  EXPECT_EQ(needed, 0u);
  EXPECT_EQ(returned, 0u);
}

TEST_F(Spooler, DriverSettingsComeOutAndGoBackIn) {
  HANDLE printer = Open("Plotter");
  LONG size = DocumentPropertiesA(nullptr, printer, const_cast<LPSTR>("Plotter"), nullptr, nullptr, 0);
  ASSERT_EQ(size, static_cast<LONG>(sizeof(DEVMODEA)));
  DEVMODEA settings;
  std::memset(&settings, 0, sizeof settings);
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &settings, nullptr, DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(settings.dmOrientation, DMORIENT_PORTRAIT);
  // Plotter's pixel and millimetre sizes give 600 dots per inch.
  EXPECT_EQ(settings.dmPrintQuality, 600);
  settings.dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODEA merged;
  // The landscape orientation in the input block comes back in the output block.
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &merged, &settings, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(merged.dmOrientation, DMORIENT_LANDSCAPE);
  ClosePrinter(printer);
  // Once the printer is closed its handle is unknown, and the call returns a negative value.
  EXPECT_LT(DocumentPropertiesA(nullptr, printer, nullptr, &merged, nullptr, DM_OUT_BUFFER), 0);
}

TEST_F(Spooler, TheDriverDialogIsAnsweredByTheScript) {
  HANDLE printer = Open("Laser");
  DEVMODEA settings;
  ASSERT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &settings, nullptr, DM_OUT_BUFFER), IDOK);
  const DWORD prompt = DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER;
  // The three answers are used in order by the three prompted calls below.
  standin::StartScriptText("driver ok landscape\ndriver cancel\ndriver ok\n");
  // Input and output are the same block; the dialog's "ok landscape" sets the orientation.
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &settings, &settings, prompt), IDOK);
  EXPECT_EQ(settings.dmOrientation, DMORIENT_LANDSCAPE);
  DEVMODEA untouched = settings;
  untouched.dmOrientation = DMORIENT_PORTRAIT;
  DEVMODEA before = untouched;
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &untouched, &untouched, prompt), IDCANCEL);
  // A cancel leaves every byte of the output block as it was.
  EXPECT_EQ(std::memcmp(&untouched, &before, sizeof before), 0);
  // The input still says landscape, and a plain "ok" keeps it.
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &settings, &settings, prompt), IDOK);
  EXPECT_EQ(settings.dmOrientation, DMORIENT_LANDSCAPE);
  // All three answers were used, so finishing reports no error.
  EXPECT_EQ(standin::FinishScript(), "");
  ClosePrinter(printer);
}

TEST_F(Spooler, AnUnexpectedDriverDialogIsAScriptError) {
  HANDLE printer = Open("Laser");
  DEVMODEA settings;
  // A driver line with an unknown answer is rejected as the script starts.
  EXPECT_THROW(standin::StartScriptText("driver sideways\n"), std::runtime_error);
  standin::StartScriptText("click 5\n");
  // The script's next line is a click, not a driver answer, so the dialog counts as cancelled and
  // finishing the script reports an error.
  EXPECT_EQ(DocumentPropertiesA(nullptr, printer, nullptr, &settings, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), IDCANCEL);
  EXPECT_NE(standin::FinishScript(), "");
  ClosePrinter(printer);
}

}  // namespace
