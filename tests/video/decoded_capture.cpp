/*
 * Runs ./quorvel-render as a child process and turns the files it writes into plain values:
 * pictures, mono sound, stream figures, tags and chapters. Each way of starting the renderer goes
 * through launch(), and each pid it returns is meant for one later collect(), which reaps the
 * process and reads its error text. Both work on one errors file in the working directory, so runs
 * that use it must follow one another. Decoding feeds packets to one decoder per sound or picture
 * stream, gathers frames through drain(), and shifts the sound only once every decoder has been
 * emptied.
 */
#include "tests/video/decoded_capture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Relative to the working directory, as the renderer's own path is; each launch without a
// descriptor of its own truncates it.
const char* kErrorsFile = "video_tests_renderer_errors.txt";

// errors: where the renderer's stderr goes; -1 for the file collect() reads.
int launch(const std::vector<std::string>& arguments, long limitBytes, int errors = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    // execv takes pointers to non-const characters but leaves the strings alone; they stay alive
    // in the child until its image is replaced.
    static const std::string program = "./quorvel-render";
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (errors < 0) errors = open(kErrorsFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The copy made by dup2 lacks the close-on-exec flag, so a pipe end opened with O_CLOEXEC
    // lives on in the renderer as its stderr alone.
    dup2(errors, STDERR_FILENO);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    // Set in the child before execv, because limits carry over to the new program while the test
    // process keeps its own. It caps the size of each file written, the errors file included.
    if (limitBytes > 0) {
        const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, which would otherwise run or be flushed twice.
    _exit(127);
}

RendererRun collect(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    RendererRun run;
    // A death by signal is reported as a shell does it: SIGINT, number 2, gives 130. A renderer
    // that catches the signal and exits with 130 itself gives the same status.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after waitpid, when the child can add nothing more. After a run into a pipe this
    // is not that run's text.
    std::ifstream in(kErrorsFile);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

// One FNV-1a pass over the bytes. The result is handed back in as the next call's start, so rows
// and planes chain into one hash that depends on their order.
uint64_t hashBytes(uint64_t hash, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

void keepPicture(const AVFrame* frame, DecodedCapture& capture) {
    capture.pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format));
    capture.width = frame->width;
    capture.height = frame->height;
    std::vector<uint8_t> luma(static_cast<size_t>(frame->width) * frame->height);
    uint64_t hash = 14695981039346656037ull;
    // Copied and hashed row by row because linesize may be wider than the picture; the padding
    // bytes are not part of it and could differ between equal pictures.
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
        std::copy(row, row + frame->width, luma.begin() + static_cast<ptrdiff_t>(y) * frame->width);
        hash = hashBytes(hash, row, static_cast<size_t>(frame->width));
    }
    // Assumes three planes with chroma halved both ways, rounded up: 96x64 has 48x32 chroma
    // samples, and a width of 33 would have 17.
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < (frame->height + 1) / 2; ++y)
            hash = hashBytes(hash, frame->data[plane] + static_cast<ptrdiff_t>(y) * frame->linesize[plane],
                             static_cast<size_t>((frame->width + 1) / 2));
    capture.luma.push_back(std::move(luma));
    capture.pictureHashes.push_back(hash);
}

// The decoded sound is planar or interleaved float (AAC and Opus decode to float).
void keepSound(const AVFrame* frame, DecodedCapture& capture) {
    capture.sampleRate = frame->sample_rate;
    const int channels = frame->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
    if (frame->format != AV_SAMPLE_FMT_FLTP && frame->format != AV_SAMPLE_FMT_FLT)
        throw std::runtime_error("sound decoded to an unexpected sample format");
    // Channels are averaged, not summed, so the level stays in the range of one channel. Planar
    // sound has an array per channel; interleaved stereo keeps sample 3 of the second channel at
    // index 3 * 2 + 1 = 7.
    for (int i = 0; i < frame->nb_samples; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += planar ? reinterpret_cast<const float*>(frame->data[c])[i]
                          : reinterpret_cast<const float*>(frame->data[0])[i * channels + c];
        capture.mono.push_back(sum / channels);
    }
}

// Time in seconds of the first decoded frame of each kind; NAN means none has come yet, since zero
// and negative times are valid starts.
struct StreamStarts {
    double picture = NAN;
    double sound = NAN;
};

// Takes every frame the decoder has ready and stops when it wants another packet or is at its end.
// Called after each packet, so the decoder has room for the next one, and once more after the
// flush.
void drain(AVCodecContext* decoder, AVFrame* frame, StreamStarts& starts, DecodedCapture& capture) {
    const bool video = decoder->codec_type == AVMEDIA_TYPE_VIDEO;
    while (avcodec_receive_frame(decoder, frame) == 0) {
        double& start = video ? starts.picture : starts.sound;
        if (std::isnan(start)) start = frame->best_effort_timestamp * av_q2d(decoder->pkt_timebase);
        if (video)
            keepPicture(frame, capture);
        else
            keepSound(frame, capture);
        av_frame_unref(frame);
    }
}

// Sound that starts before the first picture (a container that keeps the
// encoder's priming samples) is cut; sound that starts later is preceded by silence.
void lineUpSound(const StreamStarts& starts, DecodedCapture& capture) {
    if (std::isnan(starts.picture) || std::isnan(starts.sound)) return;
    // At 44100 Hz, sound starting 0.02 s before the picture gives -882 and loses its first 882
    // samples; starting 0.01 s after, it gets 441 zeros in front. The cut is capped at the samples
    // there are.
    const long offset = std::lround((starts.sound - starts.picture) * capture.sampleRate);
    if (offset < 0)
        capture.mono.erase(capture.mono.begin(), capture.mono.begin() + std::min<long>(-offset, capture.mono.size()));
    else
        capture.mono.insert(capture.mono.begin(), static_cast<size_t>(offset), 0.0f);
}

// "00:00:02.000000000", as Matroska's muxer writes a track's duration.
double parseDurationTag(const char* text) {
    int hours = 0, minutes = 0;
    double seconds = 0.0;
    // Text of another shape counts as 0.0, no duration; "00:01:02.5" gives 62.5.
    if (std::sscanf(text, "%d:%d:%lf", &hours, &minutes, &seconds) != 3) return 0.0;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// MPEG-TS declares no duration: FFmpeg's guess from its time stamps is left out.
StreamInfo describeStream(const AVFormatContext* container, const AVStream* stream) {
    StreamInfo info;
    info.kind = av_get_media_type_string(stream->codecpar->codec_type);
    info.codec = avcodec_get_name(stream->codecpar->codec_id);
    const bool declared = container->duration_estimation_method == AVFMT_DURATION_FROM_STREAM;
    if (declared && stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info.declaredSeconds = stream->duration * av_q2d(stream->time_base);
    else if (const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0))
        info.declaredSeconds = parseDurationTag(tag->value);
    if (stream->start_time != AV_NOPTS_VALUE) info.startSeconds = stream->start_time * av_q2d(stream->time_base);
    info.frameRateNum = stream->avg_frame_rate.num;
    info.frameRateDen = stream->avg_frame_rate.den;
    return info;
}

// Span of a stream's presentation times. Packets arrive in decoding order, which can differ from
// display order, hence the minimum and maximum instead of the first and last packet. Sixty packets
// at times 0 to 59, each lasting 1 in a 1/30 time base, end at 60 and give 2 s; if the last had no
// duration, it would be 59/30 = 1.967 s. The starting extremes leave end below first, so a stream
// without timed packets gives 0.
struct PacketSpan {
    int64_t first = INT64_MAX;
    int64_t end = INT64_MIN;
    void add(const AVPacket& packet) {
        if (packet.pts == AV_NOPTS_VALUE) return;
        first = std::min(first, packet.pts);
        end = std::max(end, packet.pts + packet.duration);
    }
    double seconds(AVRational timeBase) const { return end > first ? (end - first) * av_q2d(timeBase) : 0.0; }
};

void readTagsAndChapters(const AVFormatContext* container, DecodedCapture& capture) {
    if (const AVDictionaryEntry* title = av_dict_get(container->metadata, "title", nullptr, 0))
        capture.title = title->value;
    if (const AVDictionaryEntry* artist = av_dict_get(container->metadata, "artist", nullptr, 0))
        capture.artist = artist->value;
    for (unsigned i = 0; i < container->nb_chapters; ++i) {
        const AVChapter* chapter = container->chapters[i];
        const AVDictionaryEntry* title = av_dict_get(chapter->metadata, "title", nullptr, 0);
        capture.chapters.push_back({chapter->start * av_q2d(chapter->time_base),
                                    chapter->end * av_q2d(chapter->time_base), title ? title->value : ""});
    }
}

}  // namespace

RendererRun runRenderer(const std::vector<std::string>& arguments, long limitBytes) {
    return collect(launch(arguments, limitBytes));
}

int startRenderer(const std::vector<std::string>& arguments) { return launch(arguments, 0); }

// The caller owns readEnd and must close it. O_CLOEXEC keeps the renderer from inheriting that
// end: if it did, it would count as a reader of its own pipe and never get SIGPIPE once the caller
// had closed.
int startRendererIntoPipe(const std::vector<std::string>& arguments, int& readEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const int pid = launch(arguments, 0, ends[1]);
    close(ends[1]);
    readEnd = ends[0];
    return pid;
}

RendererRun waitForRenderer(int pid) { return collect(pid); }

// Waits without a time limit for the process to end. The pid must not have been collected before,
// as the system may have given it to another process.
RendererRun stopRenderer(int pid, int signal) {
    kill(pid, signal);
    return collect(pid);
}

DecodedCapture decodeCapture(const std::string& path) {
    DecodedCapture capture;
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + path);
    // Reads ahead to fill in figures such as the average frame rate, so it has to precede
    // describeStream().
    avformat_find_stream_info(container, nullptr);
    readTagsAndChapters(container, capture);
    // All three are indexed by the container's stream number, whereas capture.streams holds only
    // sound and pictures. With a data stream first, then video and audio, infoOf is -1, 0, 1.
    std::vector<AVCodecContext*> decoders(container->nb_streams, nullptr);
    std::vector<int> infoOf(container->nb_streams, -1);
    std::vector<PacketSpan> spans(container->nb_streams);
    for (unsigned i = 0; i < container->nb_streams; ++i) {
        const AVStream* stream = container->streams[i];
        const AVCodecParameters* parameters = stream->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO && parameters->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        infoOf[i] = static_cast<int>(capture.streams.size());
        capture.streams.push_back(describeStream(container, stream));
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoders[i], parameters);
        // drain() turns time stamps into seconds with this.
        decoders[i]->pkt_timebase = stream->time_base;
        decoders[i]->thread_count = 1;
        avcodec_open2(decoders[i], codec, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    StreamStarts starts;
    while (av_read_frame(container, packet) >= 0) {
        AVCodecContext* decoder = decoders[packet->stream_index];
        if (!decoder) {
            av_packet_unref(packet);
            continue;
        }
        // Must come before the unref, which resets the packet's times.
        spans[packet->stream_index].add(*packet);
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        drain(decoder, frame, starts, capture);
    }
    for (unsigned i = 0; i < container->nb_streams; ++i) {
        AVCodecContext* decoder = decoders[i];
        if (!decoder) continue;
        capture.streams[infoOf[i]].packetSpanSeconds = spans[i].seconds(container->streams[i]->time_base);
        // A null packet starts the flush: frames the decoder held back for reordering or delay
        // come out now, and without it the last pictures would be missing.
        avcodec_send_packet(decoder, nullptr);
        drain(decoder, frame, starts, capture);
        avcodec_free_context(&decoder);
    }
    lineUpSound(starts, capture);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&container);
    return capture;
}

// Returns rows packed without padding, three bytes a pixel. A failed read or decode, or a format
// other than RGB24, leaves rgb empty, and that is reported only after the FFmpeg objects have been
// freed.
RgbPicture decodePicture(const std::string& path) {
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + path);
    const AVCodecParameters* parameters = container->streams[0]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, parameters);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    RgbPicture picture;
    if (av_read_frame(container, packet) >= 0 && avcodec_send_packet(decoder, packet) >= 0 &&
        avcodec_receive_frame(decoder, frame) >= 0 && frame->format == AV_PIX_FMT_RGB24) {
        picture.width = frame->width;
        picture.height = frame->height;
        for (int y = 0; y < frame->height; ++y) {
            const uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
            picture.rgb.insert(picture.rgb.end(), row, row + frame->width * 3);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&container);
    if (picture.rgb.empty()) throw std::runtime_error(path + " is no 8-bit RGB picture");
    return picture;
}

// Names come in no particular order, so sort them before comparing with a fixed list. Dot files
// are included, which is how waiting temporary files show up; a directory that doesn't exist
// throws.
std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}
