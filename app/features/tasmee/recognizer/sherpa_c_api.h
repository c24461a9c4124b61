/*
 * Plain data layouts and function pointer types for a library reached at run time. A caller fills
 * one OfflineRecognizerConfig, which holds all the other structs by value, and passes its address
 * to create a recogniser; streams are then made from that, fed with samples, decoded and read as
 * JSON. Because everything is nested by value, the structs of unused model kinds still take up
 * their bytes and cannot be left out. The assertions at the end pin the resulting sizes and
 * offsets.
 */
#pragma once

// The part of the sherpa-onnx 1.13.4 C interface this program calls: nine functions and every
// struct they take, declared field by field in the library's order. The library ships no header,
// and a struct of another version would shift every field after a change, so the sizes are
// checked here for x86-64 and the loader calls nothing before the version string matched.

#include <cstddef>
#include <cstdint>

namespace norvex::sherpa {

// Belongs to the layouts below: a new value here means comparing every struct and every asserted
// number with that version.
inline constexpr const char* kVersion = "1.13.4";

extern "C" {

// Two 4-byte integers, 8 bytes, which is why model_config starts at offset 8 in the recogniser's
// config.
struct FeatureConfig {
    int32_t sample_rate;
    int32_t feature_dim;
};

struct HomophoneReplacerConfig {
    const char* dict_dir;
    const char* lexicon;
    const char* rule_fsts;
};

// Three pointers of the same type: swapping two keeps every size and offset, yet hands the library
// the wrong string. The order has to be kept by hand, here and in the other structs.
struct OfflineTransducerModelConfig {
    const char* encoder;
    const char* decoder;
    const char* joiner;
};

struct OfflineParaformerModelConfig {
    const char* model;
};

struct OfflineNemoEncDecCtcModelConfig {
    const char* model;
};

// Four pointers and three integers make 44 bytes, padded to 48 because the pointers need 8-byte
// alignment.
struct OfflineWhisperModelConfig {
    const char* encoder;
    const char* decoder;
    const char* language;
    const char* task;
    int32_t tail_paddings;
    int32_t enable_token_timestamps;
    int32_t enable_segment_timestamps;
};

// 32 bytes of pointers and one integer, padded from 36 to 40.
struct OfflineCanaryModelConfig {
    const char* encoder;
    const char* decoder;
    const char* src_lang;
    const char* tgt_lang;
    int32_t use_pnc;
};

struct OfflineCohereTranscribeModelConfig {
    const char* encoder;
    const char* decoder;
    const char* language;
    int32_t use_punct;
    int32_t use_itn;
};

struct OfflineFireRedAsrModelConfig {
    const char* encoder;
    const char* decoder;
};

struct OfflineFireRedAsrCtcModelConfig {
    const char* model;
};

struct OfflineMoonshineModelConfig {
    const char* preprocessor;
    const char* encoder;
    const char* uncached_decoder;
    const char* cached_decoder;
    const char* merged_decoder;
};

struct OfflineTdnnModelConfig {
    const char* model;
};

// The float is followed by 4 bytes of padding, which brings the size to 16.
struct OfflineLMConfig {
    const char* model;
    float scale;
};

struct OfflineSenseVoiceModelConfig {
    const char* model;
    const char* language;
    int32_t use_itn;
};

struct OfflineDolphinModelConfig {
    const char* model;
};

struct OfflineZipformerCtcModelConfig {
    const char* model;
};

struct OfflineWenetCtcModelConfig {
    const char* model;
};

struct OfflineOmnilingualAsrCtcModelConfig {
    const char* model;
};

// Integers stand between pointers here, so padding falls inside the struct: language sits at 64,
// itn at 72, and hotwords at 80 after a gap of 4 bytes.
struct OfflineFunAsrNanoModelConfig {
    const char* encoder_adaptor;
    const char* llm;
    const char* embedding;
    const char* tokenizer;
    const char* system_prompt;
    const char* user_prompt;
    int32_t max_new_tokens;
    float temperature;
    float top_p;
    int32_t seed;
    const char* language;
    int32_t itn;
    const char* hotwords;
};

// The five 4-byte fields end at 52, so hotwords moves up to 56 and the size is 64.
struct OfflineQwen3AsrModelConfig {
    const char* conv_frontend;
    const char* encoder;
    const char* decoder;
    const char* tokenizer;
    int32_t max_total_len;
    int32_t max_new_tokens;
    float temperature;
    float top_p;
    int32_t seed;
    const char* hotwords;
};

struct OfflineMedAsrCtcModelConfig {
    const char* model;
};

// Members follow the library's order and not a grouping by kind, so related structs can stand far
// apart. A field added or removed in any nested struct moves everything behind it.
struct OfflineModelConfig {
    OfflineTransducerModelConfig transducer;
    OfflineParaformerModelConfig paraformer;
    OfflineNemoEncDecCtcModelConfig nemo_ctc;
    OfflineWhisperModelConfig whisper;
    OfflineTdnnModelConfig tdnn;
    // Offset 96, the sum of the five structs before it: 24 + 8 + 8 + 48 + 8.
    const char* tokens;
    int32_t num_threads;
    int32_t debug;
    const char* provider;
    const char* model_type;
    const char* modeling_unit;
    const char* bpe_vocab;
    const char* telespeech_ctc;
    OfflineSenseVoiceModelConfig sense_voice;
    OfflineMoonshineModelConfig moonshine;
    OfflineFireRedAsrModelConfig fire_red_asr;
    OfflineDolphinModelConfig dolphin;
    OfflineZipformerCtcModelConfig zipformer_ctc;
    OfflineCanaryModelConfig canary;
    OfflineWenetCtcModelConfig wenet_ctc;
    OfflineOmnilingualAsrCtcModelConfig omnilingual;
    OfflineMedAsrCtcModelConfig medasr;
    OfflineFunAsrNanoModelConfig funasr_nano;
    OfflineFireRedAsrCtcModelConfig fire_red_asr_ctc;
    OfflineQwen3AsrModelConfig qwen3_asr;
    // Offset 472, and with its 32 bytes the struct ends at 504. Being last, it shifts if any
    // earlier member changes size.
    OfflineCohereTranscribeModelConfig cohere_transcribe;
};

// No member has a default value: initialising with empty braces gives zeros and null pointers,
// while a plain local variable holds indeterminate ones.
struct OfflineRecognizerConfig {
    FeatureConfig feat_config;
    OfflineModelConfig model_config;
    OfflineLMConfig lm_config;
    const char* decoding_method;
    // Four bytes of padding follow this integer and each of the two floats below, since a pointer
    // comes next each time.
    int32_t max_active_paths;
    const char* hotwords_file;
    float hotwords_score;
    const char* rule_fsts;
    const char* rule_fars;
    float blank_penalty;
    HomophoneReplacerConfig hr;
};

// Declared but not defined, so these can only be held by pointer. Each is created and destroyed
// through the library's own functions, never with delete.
struct OfflineRecognizer;
struct OfflineStream;

using GetVersionStrFn = const char* (*)();
using CreateOfflineRecognizerFn = const OfflineRecognizer* (*)(const OfflineRecognizerConfig*);
using DestroyOfflineRecognizerFn = void (*)(const OfflineRecognizer*);
using CreateOfflineStreamFn = const OfflineStream* (*)(const OfflineRecognizer*);
using DestroyOfflineStreamFn = void (*)(const OfflineStream*);
using AcceptWaveformOfflineFn = void (*)(const OfflineStream*, int32_t sampleRate, const float* samples, int32_t n);
using DecodeOfflineStreamFn = void (*)(const OfflineRecognizer*, const OfflineStream*);
using GetOfflineStreamResultAsJsonFn = const char* (*)(const OfflineStream*);
using DestroyOfflineStreamResultJsonFn = void (*)(const char*);

}  // extern "C"

#if defined(__x86_64__) || defined(_M_X64)
// Sizes for 8-byte pointers; on other processors the block is left out, as a 32-bit build would
// give different numbers.
static_assert(sizeof(FeatureConfig) == 8);
static_assert(sizeof(HomophoneReplacerConfig) == 24);
static_assert(sizeof(OfflineWhisperModelConfig) == 48);
static_assert(sizeof(OfflineCanaryModelConfig) == 40);
static_assert(sizeof(OfflineCohereTranscribeModelConfig) == 32);
static_assert(sizeof(OfflineMoonshineModelConfig) == 40);
static_assert(sizeof(OfflineLMConfig) == 16);
static_assert(sizeof(OfflineSenseVoiceModelConfig) == 24);
static_assert(sizeof(OfflineFunAsrNanoModelConfig) == 88);
static_assert(sizeof(OfflineQwen3AsrModelConfig) == 64);
static_assert(sizeof(OfflineModelConfig) == 504);
// The offsets narrow down where a layout drifted: if this one holds and the next fails, the change
// lies between tokens and cohere_transcribe.
static_assert(offsetof(OfflineModelConfig, tokens) == 96);
static_assert(offsetof(OfflineModelConfig, cohere_transcribe) == 472);
static_assert(sizeof(OfflineRecognizerConfig) == 608);
static_assert(offsetof(OfflineRecognizerConfig, model_config) == 8);
// 8 + 504 + 16 = 528, the three nested structs before it.
static_assert(offsetof(OfflineRecognizerConfig, decoding_method) == 528);
static_assert(offsetof(OfflineRecognizerConfig, hr) == 584);
#endif

}  // namespace norvex::sherpa
