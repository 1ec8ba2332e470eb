# Writes the WAV fixtures of assets/audio/ (run from tests/data/audio). Each broken file is
# broken in one way only, so a test names the fault it shows.
import struct


def riff(chunks):
    body = b'WAVE'
    for cid, data in chunks:
        body += cid + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')
    return b'RIFF' + struct.pack('<I', len(body)) + body


def fmt(ch, rate, bits, code=1):
    ba = ch * bits // 8
    return struct.pack('<HHIIHH', code, ch, rate, rate * ba, ba, bits)


A = 'assets/audio/'
# 8000 frames at 8 kHz, 8-bit mono: one second.
open(A + 'OneSecond.wav', 'wb').write(riff([(b'fmt ', fmt(1, 8000, 8)), (b'data', bytes([128]) * 8000)]))
# 2756 frames at 11025 Hz, 16-bit stereo, behind an odd-sized LIST chunk (with its pad byte).
open(A + 'QuarterStereo.wav', 'wb').write(
    riff([(b'fmt ', fmt(2, 11025, 16)), (b'LIST', b'INFOabc'), (b'data', b'\0' * (2756 * 4))]))
# Claims 8000 bytes of sound, holds 100.
whole = riff([(b'fmt ', fmt(1, 8000, 8)), (b'data', bytes([128]) * 8000)])
open(A + 'Truncated.wav', 'wb').write(whole[:44 + 100])
open(A + 'NotRiff.wav', 'wb').write(b'this is not a sound file, just text\n')
open(A + 'NoData.wav', 'wb').write(riff([(b'fmt ', fmt(1, 8000, 8))]))
open(A + 'ZeroRate.wav', 'wb').write(riff([(b'fmt ', struct.pack('<HHIIHH', 1, 1, 0, 0, 1, 8)), (b'data', b'\x80' * 10)]))
open(A + 'Compressed.wav', 'wb').write(riff([(b'fmt ', fmt(1, 8000, 8, code=2)), (b'data', b'\x80' * 10)]))
open(A + 'NotVorbis.ogg', 'wb').write(b'OggS' + b'\0' * 60)
