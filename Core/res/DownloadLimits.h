// DownloadLimits: how far one resource-package transfer may go before it fails.
//
// A package whose declared length, or whose bytes as they arrive, pass maxBytes fails at once; a
// transfer that moves fewer than minBytesPerSecond on average over stallSeconds has stalled and fails
// (a server that drips a byte now and then cannot hold the download worker). Read from the packaged
// configuration's <download> element; a value that is missing or not positive keeps its default.
// A plain value.
#pragma once

struct DownloadLimits {
    static constexpr long long kDefaultMaxBytes = 64LL * 1024 * 1024;
    static constexpr long kDefaultMinBytesPerSecond = 1024;
    static constexpr long kDefaultStallSeconds = 30;

    long long maxBytes = kDefaultMaxBytes;
    long minBytesPerSecond = kDefaultMinBytesPerSecond;
    long stallSeconds = kDefaultStallSeconds;
};
