#!/usr/bin/env Rscript
# Reference line graphs of level means from R, for random data on the L16 array: the level
# means of the marked effects by tapply, the Y axis by the graph's rule (two significant
# digits, four step sizes), and every tick, point, segment and the grand-mean line where
# they stand on the printed portrait page, in twips from the paper's corner. Then band
# graphs of counts in three classes (ordered and unordered, with and without the outer
# factor): the class shares of every level by tapply, the overall shares to one decimal,
# and the rectangle of every band and average-row segment on the printed portrait page.
# Writes tests/fixtures/graphs/line_graph_reference.txt and band_graph_reference.txt
# (committed; the tests read them, so the build needs no R).
#
#   Rscript tools/graph_reference.R [line output file] [band output file]
#
# Each case lists its settings, the column symbols, the marked effects, the data cube
# (outer level x run lines of the data columns), the grand mean of the data, then the rows
# of the level table as the evaluation screen shows them ("row <label> <mean>", MEAN for
# "平均"), the axis ("axis D B K"), the tick marks and their captions ("tick <caption> x1
# y1 x2 y2"), the visible segments ("segment x1 y1 x2 y2") and the grand-mean line
# ("meanline x1 y1 x2 y2"), and "end". Means are shown with two decimals; the data are
# drawn again until no mean lies within 1e-7 of a half hundredth, so the rounding of the
# shown text is never in doubt.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/graphs/line_graph_reference.txt"
set.seed(20270203)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

symbols <- symbols_with_errors

# The page of a portrait A4 printer (twips) and where the graph's boxes stand on it: the
# frame (8955 x 7125) centred; in the frame the plot box at (600, 460), the label strip
# under it and the scale strip left of it, both with y = 0 on the plot box's bottom.
page_w <- 12077.1; page_h <- 16839.9
fx <- (page_w - 8955) / 2; fy <- (page_h - 7125) / 2
plot_x <- fx + 600; base_y <- fy + 460 + 5770
scale_x <- fx + 105

single <- function(x) readBin(writeBin(x, raw(), size = 4), "double", size = 4)

# Rounding to a whole number, halves to even (the values here are far from 2^52).
round_even <- function(x) {
  f <- floor(x); d <- x - f
  ifelse(d > 0.5, f + 1, ifelse(d < 0.5, f, ifelse(f %% 2 == 0, f, f + 1)))
}

# The level table of a case: a list of rows (label, mean) in the order the evaluation
# screen writes its tables (the marked rows in the ANOVA table's order, R and R x A last),
# each table closed by "平均" with the grand mean.
level_rows <- function(d, scale, marked) {
  y <- d$y * scale
  grand <- mean(y)
  rows <- list()
  add <- function(label, v) rows[[length(rows) + 1]] <<- list(label = label, mean = v)
  col <- function(s) d[[paste0("c", which(symbols == s))]]
  for (m in marked) {
    if (m == "R") {
      t <- tapply(y, d$R, mean)
      for (j in names(t)) add(paste0("R", j), t[[j]])
    } else if (nchar(m) == 1) {
      t <- tapply(y, col(m), mean)
      for (i in names(t)) add(paste0(m, i), t[[i]])
    } else if (substr(m, 1, 1) == "R") {
      a <- substr(m, 2, 2)
      t <- tapply(y, list(d$R, col(a)), mean)
      for (j in rownames(t)) for (i in colnames(t)) add(paste0("R", j, a, i), t[j, i])
    } else {
      a <- substr(m, 1, 1); b <- substr(m, 2, 2)
      t <- tapply(y, list(col(a), col(b)), mean)
      for (i in rownames(t)) for (j in colnames(t)) add(paste0(a, i, b, j), t[i, j])
    }
    add("MEAN", grand)
  }
  rows
}

near_half <- function(v) { x <- abs(v) * 100; abs(x - floor(x) - 0.5) < 1e-7 }

# The graph at ratio 1, zoom 1, pitch 10 mm, as drawn on a freshly loaded screen.
draw <- function(rows, grand) {
  n_rows <- length(rows) + 1                     # the table's rows and the empty row after
  label <- c(sapply(rows, `[[`, "label"), "")
  label[label == "MEAN"] <- "平均"
  text <- c(sapply(rows, function(r) sprintf("%.2f", r$mean)), "")
  val <- ifelse(text == "", 0, suppressWarnings(as.numeric(text)))
  # Axis: the top from every row (empty rows read 0), the bottom from the non-empty ones.
  high <- round_even(max(0, val))
  low <- round_even(min(val[text != ""]))
  Z <- 1; r <- 1
  dgt <- nchar(sprintf("%.0f", abs(high)))
  D <- 100 / 10^dgt
  T <- round_even(Z * D * high)
  L <- 10 * trunc(round_even(Z * D * low) / 10)
  g <- T - L
  if (g <= 15) { f <- 5; B <- L; E <- L + 20 }
  else if (g <= 20) { f <- 4; B <- L; E <- L + 20 }
  else if (g <= 50) { f <- 2; B <- L; E <- L + 50 }
  else { f <- 1; B <- 0; E <- 100 }
  K <- r * Z * D * f
  p <- K * 283.5 / (Z * D)
  ticks <- list()
  n <- 0
  for (i in seq(-B, -E, by = -5)) {
    n <- n + 1
    y <- (1 - n) * p
    ticks[[n]] <- list(caption = sprintf("%.15g", -i / (Z * D)), x1 = scale_x + 495 * r, x2 = scale_x + 395 * r,
                       y = base_y + y)
  }
  yof <- function(v) single(((v - B / (Z * D)) * -1 * 56.7) * K)
  # The strip: every slot W wide as its row is reached, 0 for a level of R and for a row of
  # a further outer level; the template width (495) for rows not reached yet; each layout
  # places every slot after its predecessor, 15 twips over it.
  W <- 10 * 56.7 * r
  width <- rep(495, n_rows)
  left <- rep(0, n_rows)
  layout <- function() {
    prev_l <- 0; prev_w <- 0
    for (i in 1:n_rows) { left[i] <<- prev_l + prev_w - 15 * r; prev_l <- left[i]; prev_w <- width[i] }
  }
  gap <- function(t) t == "" || t == "平均"
  segs <- list()
  seg <- function(x1, y1, x2, y2) segs[[length(segs) + 1]] <<- c(x1, y1, x2, y2)
  for (i in 1:n_rows) {
    t <- label[i]; nxt <- if (i < n_rows) label[i + 1] else ""
    width[i] <- W
    outer <- substr(t, 1, 1) == "R"
    if (!outer && gap(t)) next
    if (!outer) {
      layout()
      if (!gap(nxt)) seg(W / 2 + left[i], yof(val[i]), W / 2 + left[i + 1], yof(val[i + 1]))
    } else if (substr(t, 1, 2) == "R1" && nchar(t) > 2) {
      layout()
      if (!gap(nxt) && substr(nxt, 1, 2) == "R1")
        seg(W / 2 + left[i], yof(val[i]), W / 2 + left[i + 1], yof(val[i + 1]))
    } else if (nchar(t) > 2) {
      prefix <- substr(t, 1, 2)
      for (k in 1:(n_rows - 1)) {
        if (substr(label[k], 1, 2) != "R1" || substr(label[k], 3, 6) != substr(t, 3, 6)) next
        width[i] <- 0
        if (!gap(nxt) && substr(nxt, 1, 2) == prefix)
          seg(W / 2 + left[k], yof(val[i]), W / 2 + left[k + 1], yof(val[i + 1]))
      }
    } else {
      width[i] <- 0
    }
  }
  list(text = text, D = D, B = B, K = K, ticks = ticks,
       segs = lapply(segs, function(s) c(plot_x + s[1], base_y + s[2], plot_x + s[3], base_y + s[4])),
       mean_y = base_y + yof(grand))
}

# Measured data are 50 + noise; `spread` and `offset` stretch and move them (value =
# offset + spread x (v - 50)) so that the axis takes each of its step sizes, and a
# strength of some 40000 needs axis values beyond 16 bits.
cases <- list(
  list(name = "measured_n1", k = 1, nR = 1, n = 1, marked = c("A", "B", "AB", "C")),
  list(name = "measured_n2", k = 1, nR = 1, n = 2, marked = c("A", "B", "AB", "C"), spread = 8),
  list(name = "measured_n1_R2", k = 1, nR = 2, n = 1, marked = c("A", "B", "R", "RA"), spread = 14, offset = 35),
  list(name = "measured_n2_R2", k = 1, nR = 2, n = 2, marked = c("A", "C", "R", "RA"), spread = 400, offset = 40000),
  list(name = "twoclass_n10", k = 2, nR = 1, n = 10, marked = c("A", "B", "AB", "C")),
  list(name = "twoclass_n10_R2", k = 2, nR = 2, n = 10, marked = c("A", "B", "R", "RA")))

fmt <- function(x) sprintf("%.6f", x)
lines <- c("# Written by tools/graph_reference.R; do not edit.")
for (cs in cases) {
  repeat {
    cube <- make_cube(cs$k, cs$nR, cs$n)
    if (cs$k == 1) {
      spread <- if (is.null(cs$spread)) 1 else cs$spread
      offset <- if (is.null(cs$offset)) 50 else cs$offset
      cube <- lapply(cube, function(m) { m[, 1:cs$n] <- round(offset + spread * (m[, 1:cs$n] - 50), 2); m })
    }
    d <- long_data(cs$k, cs$nR, cs$n, cube)
    scale <- if (cs$k == 2) 100 else 1
    rows <- level_rows(d, scale, cs$marked)
    if (!any(sapply(rows, function(r) near_half(r$mean)))) break
  }
  grand <- mean(d$y)
  pic <- draw(rows, grand * scale)
  lines <- c(lines, paste("case", cs$name), paste("kind", cs$k), paste("outer", cs$nR), paste("perrun", cs$n),
             paste(c("symbols", symbols), collapse = " "), paste(c("marked", cs$marked), collapse = " "), "data")
  for (j in 1:cs$nR) for (i in 1:16) lines <- c(lines, paste(sprintf("%.2f", cube[[j]][i, ]), collapse = " "))
  lines <- c(lines, paste("grand", sprintf("%.17g", grand)))
  for (i in seq_along(rows)) lines <- c(lines, paste("row", rows[[i]]$label, pic$text[i]))
  lines <- c(lines, paste("axis", sprintf("%.17g", pic$D), pic$B, sprintf("%.17g", pic$K)))
  for (t in pic$ticks) lines <- c(lines, paste("tick", t$caption, fmt(t$x1), fmt(t$y), fmt(t$x2), fmt(t$y)))
  for (s in pic$segs) lines <- c(lines, paste("segment", paste(fmt(s), collapse = " ")))
  lines <- c(lines, paste("meanline", fmt(plot_x), fmt(pic$mean_y), fmt(plot_x + 7800), fmt(pic$mean_y)), "end")
}
dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
writeLines(lines, out)
cat("wrote", out, "\n")

# ---------------------------------------------------------------- band graphs
# Each case: settings, symbols, marks, the data cube (class counts and the total per run),
# then the rows of the level table ("row <label> <share 1> <share 2> <share 3>", the shares
# in per cent with two decimals as the table shows them), the overall shares of the
# average row ("average <v1> <v2>", one decimal: cumulative for ordered classes, the class
# shares for unordered ones), the bands ("band x1 y1 x2 y2", one per set and class of a
# width above 0) and the average row's segments ("segment x1 y1 x2 y2"), on the portrait
# page: the frame (7395 x 5625) centred, the plot area at (1350, 800) in it, 50 twips to a
# per cent, set k's top 97.5 + 292.5 (k - 1) under the plot's top, 195 high; the average
# row 170.1 above the plot, 195 high.
band_out <- if (length(args) >= 2) args[2] else "tests/fixtures/graphs/band_graph_reference.txt"
bfx <- (page_w - 7395) / 2; bfy <- (page_h - 5625) / 2
bplot_x <- bfx + 1350; bplot_top <- bfy + 800

band_rows <- function(d, k, marked) {
  rows <- list()
  add <- function(label, sel) rows[[length(rows) + 1]] <<-
    list(label = label, shares = sapply(1:k, function(c) 100 * mean(d$cls[sel] == c)))
  col <- function(s) d[[paste0("c", which(symbols == s))]]
  all <- rep(TRUE, nrow(d))
  for (m in marked) {
    if (m == "R") {
      for (j in levels(d$R)) add(paste0("R", j), d$R == j)
    } else if (nchar(m) == 1) {
      for (i in 1:2) add(paste0(m, i), col(m) == i)
    } else if (substr(m, 1, 1) == "R") {
      a <- substr(m, 2, 2)
      for (j in levels(d$R)) for (i in 1:2) add(paste0("R", j, a, i), d$R == j & col(a) == i)
    } else {
      a <- substr(m, 1, 1); b <- substr(m, 2, 2)
      for (i in 1:2) for (j in 1:2) add(paste0(a, i, b, j), col(a) == i & col(b) == j)
    }
    add("MEAN", all)
  }
  rows
}

near_tie <- function(x, digits) { y <- abs(x) * 10^digits; abs(y - floor(y) - 0.5) < 1e-7 }

band_cases <- list(
  list(name = "classes3_ordered", nR = 1, n = 10, ordered = TRUE, marked = c("A", "B", "AB", "C")),
  list(name = "classes3_unordered", nR = 1, n = 10, ordered = FALSE, marked = c("A", "B", "AB", "C")),
  list(name = "classes3_ordered_R2", nR = 2, n = 10, ordered = TRUE, marked = c("A", "B", "R", "RA")),
  list(name = "classes3_unordered_R2", nR = 2, n = 10, ordered = FALSE, marked = c("A", "C", "R", "RA")))

blines <- c("# Written by tools/graph_reference.R; do not edit.")
for (cs in band_cases) {
  k <- 3
  repeat {
    cube <- make_cube(k, cs$nR, cs$n)
    d <- long_data(k, cs$nR, cs$n, cube)
    rows <- band_rows(d, k, cs$marked)
    cum <- if (cs$ordered) sapply(1:(k - 1), function(c) 100 * mean(d$cls <= c))
           else sapply(1:(k - 1), function(c) 100 * mean(d$cls == c))
    shares <- unlist(lapply(rows, `[[`, "shares"))
    if (!any(near_tie(shares, 2)) && !any(near_tie(cum, 1))) break
  }
  blines <- c(blines, paste("case", cs$name), paste("kind", k), paste("outer", cs$nR), paste("perrun", cs$n),
              paste("dropped", if (cs$ordered) 1 else 0),
              paste(c("symbols", symbols), collapse = " "), paste(c("marked", cs$marked), collapse = " "), "data")
  for (j in 1:cs$nR) for (i in 1:16) blines <- c(blines, paste(sprintf("%.2f", cube[[j]][i, ]), collapse = " "))
  set <- 0
  bands <- character(0)
  for (r in rows) {
    shown <- sprintf("%.2f", r$shares)
    blines <- c(blines, paste(c("row", r$label, shown), collapse = " "))
    if (r$label == "MEAN") next
    set <- set + 1
    top <- bplot_top + 97.5 + 292.5 * (set - 1)
    left <- 0
    for (c in 1:k) {
      w <- as.numeric(shown[c]) * 50
      x1 <- left; x2 <- min(left + w, 5000)
      if (w > 0 && x1 < 5000) bands <- c(bands, paste("band", fmt(bplot_x + x1), fmt(top), fmt(bplot_x + x2), fmt(top + 195)))
      left <- left + w
    }
  }
  v <- as.numeric(sprintf("%.1f", cum))
  blines <- c(blines, paste(c("average", sprintf("%.1f", v)), collapse = " "), bands)
  seg <- if (cs$ordered) c(v[1], v[2] - v[1]) else v
  left <- 1350
  atop <- bfy + 800 - 195 - 170.1
  for (w in c(seg * 50, NA)) {
    if (is.na(w)) w <- 1350 + 5000 - left
    if (w > 0) blines <- c(blines, paste("segment", fmt(bfx + left), fmt(atop), fmt(bfx + left + w), fmt(atop + 195)))
    left <- left + w
  }
  blines <- c(blines, "end")
}
writeLines(blines, band_out)
cat("wrote", band_out, "\n")
