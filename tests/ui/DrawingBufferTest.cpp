// Tests of the process-wide drawing buffer shared with the host.
#include <gtest/gtest.h>

#include <array>

#include "ui/DrawingBuffer.h"

namespace qv::ui {
namespace {

// Twelve pixels, the 4 by 3 image HostWithBuffer describes.
std::array<uint32_t, 12> hostPixels{};

// The header keeps a negative height while the record's Height is positive; the test expects both
// kept as given.
void QV_STDCALL HostWithBuffer(GlobalBufferRecord* record) {
  *record = {};
  record->Header.Width = 4;
  record->Header.Height = -3;
  record->Bitmap = reinterpret_cast<void*>(0xB1);
  record->DeviceContext = reinterpret_cast<void*>(0xDC);
  record->Pixels = hostPixels.data();
  record->Height = 3;
  record->Width = 4;
}

// An all-zero record, which StartDrawingBuffer must treat as no buffer.
void QV_STDCALL HostWithoutBuffer(GlobalBufferRecord* record) {
  *record = {};
}

class DrawingBufferTest : public ::testing::Test {
 protected:
  // The buffer is process-wide, so each test stops it to leave the next one a fresh start.
  void TearDown() override { StopDrawingBuffer(); }
  static GlobalBufferRecord Current() {
    GlobalBufferRecord r;
    FillGlobalBufferRecord(r);
    return r;
  }
};

TEST_F(DrawingBufferTest, AdoptsTheHostsBufferAndLeavesItToTheHost) {
  StartDrawingBuffer(&HostWithBuffer);
  EXPECT_TRUE(DrawingBufferAdopted());
  GlobalBufferRecord r = Current();
  EXPECT_EQ(r.Pixels, hostPixels.data());
  EXPECT_EQ(r.Bitmap, reinterpret_cast<void*>(0xB1));
  EXPECT_EQ(r.DeviceContext, reinterpret_cast<void*>(0xDC));
  EXPECT_EQ(r.Width, 4);
  EXPECT_EQ(r.Height, 3);
  EXPECT_EQ(r.Header.Height, -3);  // top-down
  // Stopping clears the record's pixels even for an adopted buffer.
  StopDrawingBuffer();             // the host's memory is not released (the sanitizer would see)
  EXPECT_EQ(Current().Pixels, nullptr);
}

TEST_F(DrawingBufferTest, MakesItsOwnWhenTheHostHasNoneOrDescribesNone) {
  // A null procedure and one that describes nothing must both end in a buffer of the module's own.
  for (GetGlobalBufferProc host : {static_cast<GetGlobalBufferProc>(nullptr), &HostWithoutBuffer}) {
    SCOPED_TRACE(host == nullptr ? "no host buffer" : "a host buffer that describes none");
    StartDrawingBuffer(host);
    EXPECT_FALSE(DrawingBufferAdopted());
    GlobalBufferRecord r = Current();
    ASSERT_NE(r.Pixels, nullptr);
    EXPECT_EQ(r.Width, DefaultBufferWidth);
    EXPECT_EQ(r.Height, DefaultBufferHeight);
    EXPECT_EQ(r.Header.Size, 40u);
    EXPECT_EQ(r.Header.BitCount, 32);
    EXPECT_EQ(r.Header.Planes, 1);
    EXPECT_EQ(r.Header.Width, DefaultBufferWidth);
    // A negative header height makes the image top-down, matching the host's buffer above.
    EXPECT_EQ(r.Header.Height, -DefaultBufferHeight);
    // Writes the last of width times height pixels, so an allocation shorter than that becomes a
    // write past its end.
    static_cast<uint32_t*>(r.Pixels)[DefaultBufferWidth * DefaultBufferHeight - 1] = 0xFFu;
  }
}

}  // namespace
}  // namespace qv::ui
