#!/usr/bin/perl
# The tour's own input files, in the formats the converters read.
#   inputs.pl preview FILE   an LW wireframe preview: a square turning over
#                            24 frames of 128 x 96 one-bit pixels
#   inputs.pl dem FILE       a plain Vistapro DEM: 129 x 129 samples of two
#                            hills and a valley
use strict;
use warnings;

my ($kind, $path) = @ARGV;
die "usage: inputs.pl preview|dem FILE\n" unless $kind && $path;
open(my $file, '>:raw', $path) or die "$path: $!\n";
if ($kind eq 'preview') {
  print $file Preview();
} elsif ($kind eq 'dem') {
  print $file Dem();
} else {
  die "usage: inputs.pl preview|dem FILE\n";
}
close($file) or die "$path: $!\n";

# Header: "LWWF", then bytes per row, rows, frames and a zero word, each
# 16 bits big-endian; each frame's even rows, then its odd rows.
sub Preview {
  my ($width, $height, $frames) = (128, 96, 24);
  my $bytes = 'LWWF' . pack('n4', $width / 8, $height, $frames, 0);
  for my $frame (0 .. $frames - 1) {
    my @rows = SquareFrame($width, $height, $frame * 3.14159265 / 2 / $frames);
    $bytes .= join('', @rows[grep { $_ % 2 == 0 } 0 .. $#rows], @rows[grep { $_ % 2 == 1 } 0 .. $#rows]);
  }
  return $bytes;
}

# The outline of a square turned by the angle, as packed rows (first pixel in
# the high bit).
sub SquareFrame {
  my ($width, $height, $angle) = @_;
  my @bits = map { [(0) x $width] } 1 .. $height;
  my @corners = map {
    my $a = $angle + $_ * 3.14159265 / 2;
    [$width / 2 + 36 * cos($a), $height / 2 + 36 * sin($a)]
  } 0 .. 3;
  for my $side (0 .. 3) {
    my ($from, $to) = ($corners[$side], $corners[($side + 1) % 4]);
    for my $step (0 .. 200) {
      my $x = int($from->[0] + ($to->[0] - $from->[0]) * $step / 200);
      my $y = int($from->[1] + ($to->[1] - $from->[1]) * $step / 200);
      $bits[$y][$x] = 1;
    }
  }
  return map { pack('B*', join('', @$_)) } @bits;
}

# The 2048-byte header (title, then big-endian packed flag, unused word,
# columns and rows at 128), then the samples row by row, little-endian.
sub Dem {
  my $size = 129;
  my $header = pack('a32', "Vista DEM File") . ("\0" x 96) . pack('N4', 0, 0, $size, $size);
  $header .= "\0" x (2048 - length($header));
  my $samples = '';
  for my $row (0 .. $size - 1) {
    for my $column (0 .. $size - 1) {
      my $height = 800 * Hill($column, $row, 40, 45, 22) + 500 * Hill($column, $row, 90, 80, 18)
                 - 200 * Hill($column, $row, 70, 30, 30) + 40 * sin($column / 6) * cos($row / 9);
      $samples .= pack('s<', int($height));
    }
  }
  return $header . $samples;
}

sub Hill {
  my ($x, $y, $cx, $cy, $radius) = @_;
  return exp(-(($x - $cx)**2 + ($y - $cy)**2) / ($radius * $radius));
}
