# Draws an OBJ file's faces (f) and polylines (l) as lines, seen from the
# front, right and above, into an ImageMagick drawing (MVG) of W x H pixels.
# usage: awk -v W=400 -v H=300 -f objview.awk FILE.obj > FILE.mvg
$1 == "v" {
  n++
  # An axonometric view: x runs right and back, y left and back, z up.
  u[n] = ($2 - $3) * 0.866
  w[n] = -$4 - ($2 + $3) * 0.5
  if (n == 1 || u[n] < umin) umin = u[n]
  if (n == 1 || u[n] > umax) umax = u[n]
  if (n == 1 || w[n] < wmin) wmin = w[n]
  if (n == 1 || w[n] > wmax) wmax = w[n]
}
$1 == "f" || $1 == "l" {
  m++
  closed[m] = $1 == "f"
  count[m] = NF - 1
  for (i = 2; i <= NF; i++) {
    split($i, ref, "/")
    point[m, i - 1] = ref[1] < 0 ? n + 1 + ref[1] : ref[1]
  }
}
END {
  margin = 10
  su = umax > umin ? (W - 2 * margin) / (umax - umin) : 1
  sw = wmax > wmin ? (H - 2 * margin) / (wmax - wmin) : 1
  s = su < sw ? su : sw
  ou = (W - s * (umax - umin)) / 2
  ow = (H - s * (wmax - wmin)) / 2
  printf "viewbox 0 0 %d %d\nfill white\nrectangle 0 0 %d %d\n", W, H, W, H
  printf "fill none\nstroke #203060\nstroke-width 0.6\n"
  for (k = 1; k <= m; k++) {
    printf "%s", closed[k] ? "polygon" : "polyline"
    for (i = 1; i <= count[k]; i++) {
      p = point[k, i]
      printf " %.2f,%.2f", ou + (u[p] - umin) * s, ow + (w[p] - wmin) * s
    }
    printf "\n"
  }
}
