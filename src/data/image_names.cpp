#include "data/image_names.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// UTF-8 to code points, appended to *pOut; a byte that does not begin a valid sequence becomes one
// '_', as xorriso makes it in both trees.
void AppendCodePoints(const char* pName, std::size_t n, std::vector<char32_t>* pOut)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pName);
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        int nMore = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        char32_t cp = nMore == 0   ? c
                      : nMore == 1 ? (c & 0x1F)
                      : nMore == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        bool bValid = nMore >= 0 && i + static_cast<std::size_t>(nMore) < n + (nMore == 0 ? 1 : 0);
        for (int k = 1; bValid && k <= nMore; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                bValid = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (bValid && nMore > 0 &&
            (cp < (nMore == 1   ? 0x80u
                   : nMore == 2 ? 0x800u
                                : 0x10000u) ||
             cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            bValid = false;
        if (!bValid) {
            pOut->push_back('_');
            ++i;
            continue;
        }
        pOut->push_back(cp);
        i += static_cast<std::size_t>(nMore) + 1;
    }
}

std::vector<char32_t> CodePoints(const std::string& str)
{
    std::vector<char32_t> arr;
    arr.reserve(str.size());
    AppendCodePoints(str.data(), str.size(), &arr);
    return arr;
}

// The UCS-2 units of code points as xorriso writes Joliet names: a character beyond the Basic
// Multilingual Plane has none, and becomes one '_'.
void AppendUcs2Units(const std::vector<char32_t>& arr, std::vector<char32_t>* pOut)
{
    for (char32_t c : arr)
        pOut->push_back(c >= 0x10000 ? U'_' : c);
}

bool IsAscii(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

char IsoChar(char32_t c, bool bKeepDot)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (bKeepDot && c == '.'))
        return static_cast<char>(c);
    return '_';
}

// The name cut to 30 characters and an extension, the extension kept at three characters at
// least; a file always has the dot, a folder only with an extension. The characters are code
// points, or a plain ASCII name's bytes as they are; written at p (room for nMax), returns the
// end.
template <typename In, typename Char, typename Map>
Char* SplitAndCut(const In* arr, std::size_t nLen, std::size_t nMax, bool bForceDot, Map map,
                  Char* p)
{
    std::size_t nDot = nLen;
    for (std::size_t i = nLen; i-- > 0;) {
        if (arr[i] == '.') {
            nDot = i;
            break;
        }
    }
    std::size_t nName = 0, nKeepName = 0, nExt = 0, nKeepExt = 0;
    if (nDot == nLen || nDot + 1 == nLen) {
        nName = nLen;
        nKeepName = std::min(nLen, nMax - 1);
    } else {
        nExt = nLen - nDot - 1;
        nName = nDot;
        nKeepExt = nLen > nMax && nExt > 3 ? (nName < nMax - 4 ? nMax - 1 - nName : 3) : nExt;
        nKeepName = nLen > nMax ? nMax - 1 - nKeepExt : nName;
    }
    for (std::size_t i = 0; i < nKeepName; ++i)
        *p++ = map(static_cast<char32_t>(arr[i]), true);
    if (bForceDot || nKeepExt > 0)
        *p++ = static_cast<Char>('.');
    for (std::size_t i = 0; i < nKeepExt; ++i)
        *p++ = map(static_cast<char32_t>(arr[nDot + 1 + i]), false);
    return p;
}

// How a name that came out the same as another is cut to make room for nDigits digits: the part
// before the digits into *pName, the extension after them into *pExt; returns whether a dot stands
// between the digits and the extension.
template <typename Str>
using SplitFn = bool (*)(const Str& strFull, bool bDir, int nDigits, Str* pName, Str* pExt);

bool SplitIso(const std::string& strFull, bool, int nDigits, std::string* pName, std::string* pExt)
{
    const std::size_t nDot = strFull.rfind('.');
    *pName = strFull;
    pExt->clear();
    std::size_t nKeep = kIsoIdMax - static_cast<std::size_t>(nDigits);
    const bool bDot = nDot != std::string::npos;
    if (bDot) {
        *pName = strFull.substr(0, nDot);
        *pExt = strFull.substr(nDot + 1);
        long nRoom = static_cast<long>(kIsoIdMax) - static_cast<long>(pExt->size()) - 1 - nDigits;
        if (nRoom <= 0 && static_cast<long>(pExt->size()) + nRoom > 3) {
            pExt->resize(static_cast<std::size_t>(static_cast<long>(pExt->size()) + nRoom - 1));
            nRoom = static_cast<long>(kIsoIdMax) - static_cast<long>(pExt->size()) - 1 - nDigits;
        }
        nKeep = nRoom > 0 ? static_cast<std::size_t>(nRoom) : 0;
    }
    if (pName->size() > nKeep)
        pName->resize(nKeep);
    return bDot;
}

// Joliet: a folder's dots are no extension; a file's extension keeps its length while the name
// has room for a character besides the digits, and then gives way to at least one.
bool SplitJoliet(const std::u16string& strFull, bool bDir, int nDigits, std::u16string* pName,
                 std::u16string* pExt)
{
    const long nMaxChars = static_cast<long>(kJolietNameMax);
    const std::size_t nDot = bDir ? std::u16string::npos : strFull.rfind(u'.');
    pExt->clear();
    long nMax = nMaxChars - nDigits;
    if (nDot == std::u16string::npos) {
        *pName = strFull;
    } else {
        *pName = strFull.substr(0, nDot);
        *pExt = strFull.substr(nDot + 1);
        nMax = nMaxChars - static_cast<long>(pExt->size()) - nDigits;
        if (nMax <= 0) {
            nMax = nDot > 0 ? 1 : 0;
            pExt->resize(static_cast<std::size_t>(nMaxChars - nMax - nDigits));
        }
    }
    if (static_cast<long>(pName->size()) > nMax)
        pName->resize(static_cast<std::size_t>(nMax));
    return !pExt->empty();
}

// Names that came out the same are renamed with a number of d digits in place of their last
// characters before the extension, d growing until every one is unique in the folder. The numbers
// go to them in the byte order of their names (as xorriso keeps a folder's entries), which decides
// which record gets which length and so how the records pack.
template <typename Str>
void MakeUnique(std::vector<Str>& arrId, const std::vector<std::string>& arrNames,
                const std::vector<bool>& arrDir, SplitFn<Str> pfnSplit)
{
    using Char = typename Str::value_type;
    std::vector<std::size_t> arrOrder(arrId.size());
    std::iota(arrOrder.begin(), arrOrder.end(), 0);
    std::sort(arrOrder.begin(), arrOrder.end(), [&](std::size_t a, std::size_t b) {
        return arrId[a] != arrId[b] ? arrId[a] < arrId[b] : arrNames[a] < arrNames[b];
    });
    std::unordered_set<Str> setTaken(arrId.begin(), arrId.end());
    for (std::size_t i = 0; i < arrOrder.size();) {
        std::size_t j = i;
        while (j + 1 < arrOrder.size() && arrId[arrOrder[j + 1]] == arrId[arrOrder[i]])
            ++j;
        if (j == i) {
            ++i;
            continue;
        }
        for (int nDigits = 1; nDigits < 8; ++nDigits) {
            Str strName, strExt;
            const bool bDot =
                pfnSplit(arrId[arrOrder[i]], arrDir[arrOrder[i]], nDigits, &strName, &strExt);
            long liLimit = 1;
            for (int k = 0; k < nDigits; ++k)
                liLimit *= 10;
            bool bOk = true;
            long liChange = 0;
            for (std::size_t k = i; k <= j && bOk; ++k) {
                for (;;) {
                    std::string strNum = std::to_string(liChange);
                    strNum.insert(0,
                                  static_cast<std::size_t>(nDigits) -
                                      std::min<std::size_t>(strNum.size(), nDigits),
                                  '0');
                    Str strTry = strName;
                    for (char c : strNum)
                        strTry.push_back(static_cast<Char>(c));
                    if (bDot) {
                        strTry.push_back(static_cast<Char>('.'));
                        strTry += strExt;
                    }
                    ++liChange;
                    if (liChange > liLimit) {
                        bOk = false;
                        break;
                    }
                    if (setTaken.count(strTry) == 0) {
                        setTaken.erase(arrId[arrOrder[k]]);
                        arrId[arrOrder[k]] = strTry;
                        setTaken.insert(strTry);
                        break;
                    }
                }
            }
            if (bOk)
                break;
        }
        i = j + 1;
    }
}

char16_t JolietChar(char32_t c)
{
    if (c < 0x20 || c == '*' || c == '/' || c == ':' || c == ';' || c == '?' || c == '\\')
        return u'_';
    return static_cast<char16_t>(c);
}

// The rules of both identifiers over a name's characters (code points, or plain ASCII bytes;
// for Joliet, UCS-2 units), written at p; return the end.
template <typename In> char* WriteIsoOf(const In* arr, std::size_t nLen, bool bDir, char* p)
{
    // Folders are named as files are (their last dot stays, every other becomes '_'), but get no
    // dot when their name has no extension.
    const auto map = [](char32_t c, bool) { return IsoChar(c, false); };
    return SplitAndCut(arr, nLen, kIsoIdMax, !bDir, map, p);
}

template <typename In>
char16_t* WriteJolietOf(const In* arr, std::size_t nLen, bool bDir, char16_t* p)
{
    if (bDir) {
        for (std::size_t i = 0; i < nLen && i < JolietIdMax(true, false); ++i)
            *p++ = JolietChar(static_cast<char32_t>(arr[i]));
        return p;
    }
    const auto map = [](char32_t c, bool) { return JolietChar(c); };
    return SplitAndCut(arr, nLen, kJolietIdLongest, false, map, p);
}

}  // namespace

std::string IsoIdentifier(const std::string& strName, bool bDir)
{
    const std::vector<char32_t> arr = CodePoints(strName);
    char buf[kIsoIdMax];
    return std::string(buf, WriteIsoOf(arr.data(), arr.size(), bDir, buf));
}

std::u16string JolietIdentifier(const std::string& strName, bool bDir)
{
    std::vector<char32_t> arrUnits;
    AppendUcs2Units(CodePoints(strName), &arrUnits);
    char16_t buf[kJolietIdLongest];
    return std::u16string(buf, WriteJolietOf(arrUnits.data(), arrUnits.size(), bDir, buf));
}

IdentifierLengths WriteIdentifiers(const char* pName, std::size_t nName, bool bDir, char* pIso,
                                   char16_t* pJoliet, NameScratch* pScratch)
{
    if (IsAscii(pName, nName)) {
        // Every byte is its own code point and its own UCS-2 unit.
        const auto* p = reinterpret_cast<const unsigned char*>(pName);
        const char* pIsoEnd = WriteIsoOf(p, nName, bDir, pIso);
        const char16_t* pJolietEnd = WriteJolietOf(p, nName, bDir, pJoliet);
        return {static_cast<std::size_t>(pIsoEnd - pIso),
                static_cast<std::size_t>(pJolietEnd - pJoliet)};
    }
    pScratch->arrCodePoints.clear();
    pScratch->arrUnits.clear();
    AppendCodePoints(pName, nName, &pScratch->arrCodePoints);
    AppendUcs2Units(pScratch->arrCodePoints, &pScratch->arrUnits);
    const std::vector<char32_t>& arrCp = pScratch->arrCodePoints;
    const std::vector<char32_t>& arrUnits = pScratch->arrUnits;
    const char* pIsoEnd = WriteIsoOf(arrCp.data(), arrCp.size(), bDir, pIso);
    const char16_t* pJolietEnd = WriteJolietOf(arrUnits.data(), arrUnits.size(), bDir, pJoliet);
    return {static_cast<std::size_t>(pIsoEnd - pIso),
            static_cast<std::size_t>(pJolietEnd - pJoliet)};
}

std::vector<std::string> IsoIdentifiers(const std::vector<std::string>& arrNames,
                                        const std::vector<bool>& arrDir)
{
    std::vector<std::string> arrId(arrNames.size());
    for (std::size_t i = 0; i < arrNames.size(); ++i)
        arrId[i] = IsoIdentifier(arrNames[i], arrDir[i]);
    MakeUnique<std::string>(arrId, arrNames, arrDir, &SplitIso);
    return arrId;
}

std::vector<std::u16string> JolietIdentifiers(const std::vector<std::string>& arrNames,
                                              const std::vector<bool>& arrDir)
{
    std::vector<std::u16string> arrId(arrNames.size());
    for (std::size_t i = 0; i < arrNames.size(); ++i)
        arrId[i] = JolietIdentifier(arrNames[i], arrDir[i]);
    MakeUnique<std::u16string>(arrId, arrNames, arrDir, &SplitJoliet);
    return arrId;
}
