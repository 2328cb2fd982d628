#include "sync/service/ReceiptReader.h"

#include "sync/service/LeptonicaPix.h"
#include "sync/service/ReceiptPicture.h"
#include "sync/service/ReceiptText.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace fdx {

namespace {

// Tesseract's resolution guess prints a warning on every picture; the text is photographed
// at about this size.
constexpr int kAssumedDpi = 300;
// Lines read with less confidence (0 to 100) are taken for noise.
constexpr float kLeastLineConfidence = 45.0f;

PixPtr DecodeGrey(const std::uint8_t* bytes, std::size_t length)
{
    PixPtr picture(pixReadMem(bytes, length));
    if (!picture)
        return nullptr;
    return PixPtr(pixConvertTo8(picture.get(), 0));
}

HRESULT ReadText(tesseract::TessBaseAPI& api, Pix* picture, std::vector<std::string>& lines)
{
    api.SetImage(picture);
    api.SetSourceResolution(kAssumedDpi);
    if (api.Recognize(nullptr) != 0) {
        api.Clear();
        return E_FAIL;
    }
    std::string text;
    const std::unique_ptr<tesseract::ResultIterator> line(api.GetIterator());
    if (line) {
        do {
            // Paper grain and the slip's edge come out as words the recogniser doubts.
            if (line->Confidence(tesseract::RIL_TEXTLINE) < kLeastLineConfidence)
                continue;
            const std::unique_ptr<char[]> lineText(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (lineText)
                text += lineText.get();
        } while (line->Next(tesseract::RIL_TEXTLINE));
    }
    api.Clear();
    lines = SplitReceiptLines(text);
    return S_OK;
}

// The fields of one pass over the picture, and what its total rests on.
struct Reading {
    ReceiptFields fields;
    TotalEvidence totalEvidence = TotalEvidence::None;

    bool complete() const { return !fields.vendor.empty() && fields.hasDate() && totalEvidence == TotalEvidence::Confirmed; }
};

Reading ReadingOf(const std::vector<std::string>& lines)
{
    Reading reading;
    ReceiptFields& fields = reading.fields;
    fields.vendor = FindVendor(lines);
    if (!FindDate(lines, fields.month, fields.day, fields.year))
        fields.month = fields.day = fields.year = 0;
    fields.total = FindTotal(lines, &reading.totalEvidence);
    return reading;
}

// Fields an earlier pass missed, taken from a later one; a total resting on more wins.
void Merge(Reading& reading, const Reading& more)
{
    ReceiptFields& fields = reading.fields;
    if (fields.vendor.empty())
        fields.vendor = more.fields.vendor;
    if (!fields.hasDate()) {
        fields.month = more.fields.month;
        fields.day = more.fields.day;
        fields.year = more.fields.year;
    }
    if (more.totalEvidence > reading.totalEvidence) {
        fields.total = more.fields.total;
        reading.totalEvidence = more.totalEvidence;
    }
}

} // namespace

ReceiptReader::ReceiptReader() = default;
ReceiptReader::~ReceiptReader()
{
    if (m_api)
        m_api->End();
}

HRESULT ReceiptReader::open()
{
    if (m_api)
        return S_OK;
    // Leptonica reports every oddity of a picture on stderr; failures come back as results.
    setMsgSeverity(L_SEVERITY_NONE);
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        return E_FAIL;
    // Tesseract's remarks on a page ("guessing pitch") would land on the program's stderr.
    api->SetVariable("debug_file", "/dev/null");
    // One column of lines of different sizes: names on the left, amounts on the right of
    // the same line, which a search for text blocks would tear apart.
    api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    m_api = std::move(api);
    return S_OK;
}

HRESULT ReceiptReader::read(const std::uint8_t* bytes, std::size_t length, ReceiptFields& fields)
{
    if (const HRESULT hr = open(); FAILED(hr))
        return hr;
    const PixPtr grey = DecodeGrey(bytes, length);
    if (!grey)
        return E_NOT_A_PICTURE;
    const PixPtr prepared = PrepareReceiptPicture(grey.get());
    if (!prepared)
        return E_FAIL;
    std::vector<std::string> lines;
    if (const HRESULT hr = ReadText(*m_api, prepared.get(), lines); FAILED(hr))
        return hr;
    Reading reading = ReadingOf(lines);

    // Passes that cost time only where the first left something out or unconfirmed: the
    // contrast cleaned up, then the picture as it came, where the preparation misjudged it.
    const PixPtr cleaned = reading.complete() ? nullptr : CleanUpContrast(prepared.get());
    for (Pix* picture : { cleaned.get(), grey.get() }) {
        if (reading.complete() || !picture)
            continue;
        if (const HRESULT hr = ReadText(*m_api, picture, lines); FAILED(hr))
            return hr;
        Merge(reading, ReadingOf(lines));
    }
    fields = reading.fields;
    return S_OK;
}

HRESULT ReceiptReader::readPlain(const std::uint8_t* bytes, std::size_t length, PlainLayout layout, ReceiptFields& fields)
{
    if (const HRESULT hr = open(); FAILED(hr))
        return hr;
    const PixPtr grey = DecodeGrey(bytes, length);
    if (!grey)
        return E_NOT_A_PICTURE;
    if (layout == PlainLayout::Automatic)
        m_api->SetPageSegMode(tesseract::PSM_AUTO);
    std::vector<std::string> lines;
    const HRESULT hr = ReadText(*m_api, grey.get(), lines);
    m_api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    if (FAILED(hr))
        return hr;
    fields = ReadingOf(lines).fields;
    return S_OK;
}

} // namespace fdx
